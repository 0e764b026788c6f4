// SPDX-License-Identifier: GPL-3.0-or-later
#include "FuzzFolderNames.h"

#include "AsciiCase.h"
#include "OutputFolder.h"
#include "OutputNames.h"
#include "Utf8.h"

#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>

namespace {

// Splits the input at NUL bytes and runs each non-empty piece through two separate COutputNames
// tables, one claiming the piece as it stands, the other claiming what ThunderbirdFolderName makes
// of it. Each table is paired with a set of folded names, so a clash shows when a name is inserted
// twice. Any rule that does not hold ends in Fail, which prints the name and aborts.
[[noreturn]] void Fail(const char* what, std::string_view name) {
    std::fprintf(stderr, "fuzz_FolderNames: %s: \"%.*s\"\n", what, static_cast<int>(name.size()),
                 name.data());
    std::abort();
}

void Check(bool holds, const char* what, std::string_view name) {
    if (!holds)
        Fail(what, name);
}

bool EndsWith(std::string_view name, std::string_view ending) {
    return name.size() >= ending.size() &&
           EqualsIgnoringAsciiCase(name.substr(name.size() - ending.size()), ending);
}

bool HoldsControl(std::string_view utf8) {
    for (std::size_t at = 0; at < utf8.size(); ++at) {
        const auto c = static_cast<unsigned char>(utf8[at]);
        if (c < 0x20 || c == 0x7F)
            return true;
        // U+0080 to U+009F are the pairs C2 80 to C2 9F in UTF-8, so C2 9B is caught here while C2
        // A0, the no-break space, passes.
        if (c == 0xC2 && at + 1 < utf8.size() && static_cast<unsigned char>(utf8[at + 1]) < 0xA0)
            return true;
    }
    return false;
}

void CheckThunderbirdName(std::string_view name) {
    // Must come first: front() and back() below are undefined on an empty text.
    Check(!name.empty(), "an empty name", name);
    Check(IsValidUtf8(name), "not UTF-8", name);
    Check(!HoldsControl(name), "a control character", name);
    Check(name.front() != '.' && name.front() != '#', "a name Thunderbird hides", name);
    Check(name.back() != '~' && !EndsWith(name, ".msf") && !EndsWith(name, ".sbd"),
          "a name of Thunderbird's own files", name);
}

// Claims the name in names, and checks it differs from those claimed
// before (folded, in used) and fits.
std::string Claimed(COutputNames& names, std::set<std::string>& used, const std::string& base) {
    const std::string name = names.Claim(base);
    Check(name.size() <= COutputNames::MOST_BYTES, "a name too long", name);
    Check(used.insert(FoldedName(name)).second, "two names that fold the same", name);
    Check(name.starts_with(CutName(base, COutputNames::MOST_BASE_BYTES)),
          "a name that does not begin with its base", name);
    return name;
}

} // namespace

int FuzzFolderNames(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    COutputNames plain;
    COutputNames tree;
    std::set<std::string> plainUsed;
    std::set<std::string> treeUsed;
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find('\0', start);
        if (end == std::string_view::npos)
            end = bytes.size();
        const std::string stored(bytes.substr(start, end - start));
        // With no NUL left, this puts start past the size and ends the loop. The four bytes "a",
        // NUL, NUL, "b" give "a", an empty piece that is skipped, and "b".
        start = end + 1;
        if (stored.empty())
            continue;
        (void)Claimed(plain, plainUsed, stored);
        const std::string thunderbird = ThunderbirdFolderName(stored);
        CheckThunderbirdName(thunderbird);
        Check(thunderbird.size() <= COutputNames::MOST_BASE_BYTES, "a base too long", thunderbird);
        // Checked again after the claim, since the claimed name may differ from the base.
        CheckThunderbirdName(Claimed(tree, treeUsed, thunderbird));
    }
    return 0;
}
