// SPDX-License-Identifier: GPL-3.0-or-later
#include "OutputNames.h"

#include <unicode/normalizer2.h>
#include <unicode/unistr.h>

std::string_view CutName(std::string_view name, std::size_t most) {
    if (name.size() <= most)
        return name;
    std::size_t end = most;
    // name[end] is the first byte left out. While it is a UTF-8 continuation byte (10xxxxxx), its
    // character began earlier, so the cut moves back to drop that character whole: "é" (C3 A9)
    // with most 1 gives an empty name.
    while (end > 0 && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80)
        --end;
    return name.substr(0, end);
}

std::string FoldedName(std::string_view name) {
    while (!name.empty() && (name.back() == '.' || name.back() == ' '))
        name.remove_suffix(1);
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* fold = icu::Normalizer2::getNFKCCasefoldInstance(status);
    icu::UnicodeString folded;
    if (U_SUCCESS(status))
        folded = fold->normalize(icu::UnicodeString::fromUTF8(icu::StringPiece(
                                     name.data(), static_cast<int32_t>(name.size()))),
                                 status);
    // Without ICU's answer the name compares by its bytes, case and all, its trailing dots and
    // blanks still removed.
    if (U_FAILURE(status))
        return std::string(name);
    std::string out;
    folded.toUTF8String(out);
    return out;
}

std::string COutputNames::Claim(std::string_view base, std::string_view extension) {
    for (unsigned repeat = 1;; ++repeat) {
        const std::string suffix = repeat == 1 ? std::string() : "-" + std::to_string(repeat);
        // The number and the extension are never cut: "-2" and ".eml" leave 234 bytes for the
        // base.
        const std::size_t room = MOST_BYTES - suffix.size() - extension.size();
        std::string name = std::string(CutName(base, room)) + suffix + std::string(extension);
        // insert both tests and claims. The set holds the folded form, while the caller gets the
        // name in its own case.
        if (m_used.insert(FoldedName(name)).second)
            return name;
    }
}
