// SPDX-License-Identifier: GPL-3.0-or-later
#include "RaisedTextSearch.h"

#include "Win1252Case.h"

#include <bit>
#include <cstdint>
#include <cstring>

namespace {

std::uint8_t Raised(char c) {
    return Win1252Upper(static_cast<std::uint8_t>(c));
}

bool MatchesAt(const char* text, std::string_view needle) {
    for (std::size_t i = 0; i < needle.size(); ++i) {
        if (Raised(text[i]) != static_cast<std::uint8_t>(needle[i]))
            return false;
    }
    return true;
}

// Sixteen bytes at once, with the compiler's portable vector types.
using CBlock = std::uint8_t __attribute__((vector_size(16)));
constexpr std::size_t BLOCK = sizeof(CBlock);

CBlock Load(const char* at) {
    CBlock block;
    std::memcpy(&block, at, BLOCK);
    return block;
}

bool HasAny(CBlock block) {
    std::uint64_t halves[2];
    std::memcpy(halves, &block, sizeof halves);
    return (halves[0] | halves[1]) != 0;
}

// A byte of the needle as the text may hold it: a capital stands for itself
// and its small letter (both read as the capital once raised), so the bits
// in which the two differ are set on both sides before comparing; any other
// byte must be equal. Where the pair differs in one bit (A/a, É/é, Š/š) the
// test admits just the pair; Ÿ/ÿ differ in two and admit two bytes more,
// which the whole comparison of each candidate then turns away.
struct CByteTest {
    explicit CByteTest(char c)
        : m_caseBits(static_cast<std::uint8_t>(static_cast<std::uint8_t>(c) ^
                                               Win1252Lower(static_cast<std::uint8_t>(c)))),
          m_value(static_cast<std::uint8_t>(c) | m_caseBits) {}

    [[nodiscard]] CBlock Matches(CBlock block) const {
        return reinterpret_cast<CBlock>((block | m_caseBits) == m_value);
    }

    std::uint8_t m_caseBits;
    std::uint8_t m_value;
};

} // namespace

bool ContainsRaisedText(const char* text, std::size_t length, std::string_view needle) {
    needle = needle.substr(0, needle.find('\0'));
    const std::size_t m = needle.size();
    if (m == 0)
        return true;
    if (m > length)
        return false;

    // Candidates are the places where the needle's first and last bytes both
    // fit, sixteen places at a time; each is then compared whole.
    const CByteTest first(needle.front());
    const CByteTest last(needle.back());
    const std::size_t places = length - m + 1;
    std::size_t at = 0;
    const auto found = [&](std::size_t place) {
        // The needle holds no zero byte, so neither does the match; it counts
        // only when no zero byte ends the text before it.
        return std::memchr(text, 0, place) == nullptr;
    };
    // The candidates of one block, compared whole; the index of a match
    // place, or places when there is none.
    const auto inBlock = [&](std::size_t start, CBlock hits) {
        std::uint64_t halves[2];
        std::memcpy(halves, &hits, sizeof halves);
        for (std::size_t half = 0; half < 2; ++half) {
            for (std::uint64_t bits = halves[half]; bits != 0;) {
                const int lane = std::countr_zero(bits) / 8;
                bits &= ~(std::uint64_t{0xFF} << (lane * 8));
                const std::size_t place = start + half * 8 + static_cast<std::size_t>(lane);
                if (MatchesAt(text + place, needle))
                    return place;
            }
        }
        return places;
    };
    const auto hitsAt = [&](std::size_t start) {
        return first.Matches(Load(text + start)) & last.Matches(Load(text + start + m - 1));
    };
    // Most text holds no candidate at all: four blocks are tested at once,
    // and looked into only when one of them has one.
    for (; at + 4 * BLOCK <= places; at += 4 * BLOCK) {
        const CBlock hits[4] = {hitsAt(at), hitsAt(at + BLOCK), hitsAt(at + 2 * BLOCK),
                                hitsAt(at + 3 * BLOCK)};
        if (!HasAny(hits[0] | hits[1] | hits[2] | hits[3]))
            continue;
        for (std::size_t i = 0; i < 4; ++i) {
            const std::size_t place = inBlock(at + i * BLOCK, hits[i]);
            if (place != places)
                return found(place);
        }
    }
    for (; at + BLOCK <= places; at += BLOCK) {
        const std::size_t place = inBlock(at, hitsAt(at));
        if (place != places)
            return found(place);
    }
    for (; at < places; ++at) {
        if (MatchesAt(text + at, needle))
            return found(at);
    }
    return false;
}
