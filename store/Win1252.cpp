// SPDX-License-Identifier: GPL-3.0-or-later
#include "Win1252.h"

#include "Win1252Case.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <unicode/ucnv.h>
#include <unicode/ucol.h>
#include <unicode/utf8.h>
#include <utility>
#include <vector>

namespace {

// The character set's tables, built once from ICU's Windows-1252 converter.
struct CCharacterTables {
    std::array<char16_t, 256> m_toUnicode{};
    std::vector<std::pair<char16_t, char>> m_fromUnicode; // sorted by character

    // Converts each of the 256 byte values on its own and records the result in both directions,
    // so that later conversions are plain lookups without ICU's converter.
    CCharacterTables() {
        UErrorCode status = U_ZERO_ERROR;
        UConverter* converter = ucnv_open("windows-1252", &status);
        if (U_FAILURE(status))
            throw std::runtime_error("ICU has no Windows-1252 converter");
        for (unsigned byte = 0; byte < 256; ++byte) {
            const char in = static_cast<char>(byte);
            UChar out[2] = {};
            // ICU functions do nothing when status already holds a failure, so without this reset
            // one byte that failed would make every later one fail too.
            status = U_ZERO_ERROR;
            const int32_t length = ucnv_toUChars(converter, out, 2, &in, 1, &status);
            // Undefined bytes, should a converter not map them, keep their value.
            m_toUnicode[byte] = U_SUCCESS(status) && length == 1 && out[0] != 0xFFFD
                                    ? out[0]
                                    : static_cast<char16_t>(byte);
            m_fromUnicode.emplace_back(m_toUnicode[byte], in);
        }
        ucnv_close(converter);
        // Pairs sort by their first member, the character, which is the order the binary search in
        // FromUnicode relies on.
        std::sort(m_fromUnicode.begin(), m_fromUnicode.end());
    }

    // The byte for a character, or -1 when Windows-1252 lacks it.
    [[nodiscard]] int FromUnicode(UChar32 character) const {
        // The comparison is made at the full width of UChar32: cut to 16 bits, U+1F600 would be
        // looked up as U+F600.
        const auto found = std::lower_bound(
            m_fromUnicode.begin(), m_fromUnicode.end(), character,
            [](const std::pair<char16_t, char>& entry, UChar32 c) { return entry.first < c; });
        if (found == m_fromUnicode.end() || found->first != character)
            return -1;
        // Goes through unsigned char because char may be signed: the euro sign's byte 0x80 must
        // come back as 128, not as a negative number that callers take for "lacking".
        return static_cast<unsigned char>(found->second);
    }
};

const CCharacterTables& Tables() {
    // Built on the first call, once even if several threads arrive together. If the constructor
    // throws, the next call tries again.
    static const CCharacterTables tables;
    return tables;
}

// Owns the one ICU collator that CompareNames and NameSortKey share, so that both order names by
// the same rules. It is not copyable because two owners would close the same collator twice.
class CNameCollator {
public:
    CNameCollator() {
        UErrorCode status = U_ZERO_ERROR;
        m_pCollator = ucol_open("", &status);
        if (U_FAILURE(status))
            throw std::runtime_error("ICU has no root collator");
        ucol_setStrength(m_pCollator, UCOL_TERTIARY);
    }
    ~CNameCollator() { ucol_close(m_pCollator); }
    CNameCollator(const CNameCollator&) = delete;
    CNameCollator& operator=(const CNameCollator&) = delete;

    [[nodiscard]] const UCollator* Get() const { return m_pCollator; }

private:
    UCollator* m_pCollator = nullptr;
};

const UCollator* NameCollator() {
    static const CNameCollator collator;
    return collator.Get();
}

} // namespace

std::u16string Win1252ToUtf16(std::string_view text) {
    const auto& tables = Tables();
    std::u16string result(text.size(), u'\0');
    for (std::size_t i = 0; i < text.size(); ++i)
        result[i] = tables.m_toUnicode[static_cast<unsigned char>(text[i])];
    return result;
}

std::string Win1252ToUtf8(std::string_view text) {
    const auto& tables = Tables();
    std::string result;
    result.reserve(text.size() + text.size() / 8);
    std::size_t i = 0;
    while (i < text.size()) {
        // Runs of ASCII, the bulk of every text, are copied in one piece.
        std::size_t end = i;
        // Without the cast a signed char of 0x80 or more would be negative and pass for ASCII. For
        // "caf" followed by 0xE9, the run "caf" is copied and 0xE9 then becomes the two bytes C3
        // A9.
        while (end < text.size() && static_cast<unsigned char>(text[end]) < 0x80)
            ++end;
        result.append(text.data() + i, end - i);
        if (end == text.size())
            break;
        const char16_t character = tables.m_toUnicode[static_cast<unsigned char>(text[end])];
        char encoded[U8_MAX_LENGTH];
        int32_t length = 0;
        // This macro checks no bounds; a 16-bit character takes at most three bytes, which fit in
        // encoded.
        U8_APPEND_UNSAFE(encoded, length, character);
        result.append(encoded, static_cast<std::size_t>(length));
        i = end + 1;
    }
    return result;
}

std::string Utf8ToWin1252(std::string_view text) {
    const auto& tables = Tables();
    std::string result;
    result.reserve(text.size());
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    const auto length = static_cast<int32_t>(text.size());
    int32_t i = 0;
    while (i < length) {
        UChar32 character = 0;
        // Moves i past at least one byte even when the bytes are not valid UTF-8, so the loop
        // ends; character is then negative and becomes "?".
        U8_NEXT(bytes, i, length, character);
        const int mapped = character < 0 ? -1 : tables.FromUnicode(character);
        result.push_back(mapped >= 0 ? static_cast<char>(mapped) : '?');
    }
    return result;
}

void Win1252ToUpper(std::string& text) {
    for (char& byte : text)
        byte = static_cast<char>(Win1252Upper(static_cast<std::uint8_t>(byte)));
}

int CompareNames(std::string_view a, std::string_view b) {
    const std::u16string wideA = Win1252ToUtf16(a);
    const std::u16string wideB = Win1252ToUtf16(b);
    return ucol_strcoll(NameCollator(), wideA.data(), static_cast<int32_t>(wideA.size()),
                        wideB.data(), static_cast<int32_t>(wideB.size()));
}

std::string NameSortKey(std::string_view name) {
    const std::u16string wide = Win1252ToUtf16(name);
    // A first guess at the key's size, meant to spare most names a second call; the loop corrects
    // it when it is too small.
    std::string key(wide.size() * 4 + 16, '\0');
    for (;;) {
        // The length includes the key's terminating zero byte.
        const int32_t needed = ucol_getSortKey(
            NameCollator(), wide.data(), static_cast<int32_t>(wide.size()),
            reinterpret_cast<uint8_t*>(key.data()), static_cast<int32_t>(key.size()));
        // ICU returns the full length needed even when the buffer is too small, so the second
        // round has room enough.
        if (static_cast<std::size_t>(needed) <= key.size()) {
            // Drops the terminating zero: a needed length of 12 leaves an 11-byte key. A length of
            // 0, which ICU gives on an error, leaves an empty key.
            key.resize(needed > 0 ? static_cast<std::size_t>(needed) - 1 : 0);
            return key;
        }
        key.resize(static_cast<std::size_t>(needed));
    }
}
