// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <set>
#include <string>
#include <string_view>

// The names a writer gives in one directory of its output, each unique as
// a file system that ignores case compares names (FoldedName): a name that
// one given before already takes there is numbered, "Work" then "WORK-2",
// "work-3", and never stands for two things. Every writer that names files
// or folders of its own choosing claims them here, so that a FAT or exFAT
// stick keeps each of them.
class COutputNames {
public:
    // At most this many bytes a name: room for a suffix that a mail
    // program puts beside it (".msf") within the 255 of most file systems.
    static constexpr std::size_t MOST_BYTES = 240;
    // A base of at most this many is never cut, whatever its number.
    static constexpr std::size_t MOST_BASE_BYTES = MOST_BYTES - 16;

    // base + extension, or, when that compares equal to a name claimed
    // before, base + "-2" + extension, "-3"..., the first that does not.
    // A base too long for MOST_BYTES is cut, between characters; the
    // extension is short.
    [[nodiscard]] std::string Claim(std::string_view base, std::string_view extension = {});

private:
    std::set<std::string> m_used; // as FoldedName gives them
};

// The first bytes of a name, at most `most`, not ending inside a UTF-8
// character.
[[nodiscard]] std::string_view CutName(std::string_view name, std::size_t most);

// The name as names compare on a file system that ignores case: Unicode
// case folding with compatibility forms made one (NFKC_Casefold), without
// the dots and blanks at its end, which FAT drops. Bytes that are not
// UTF-8 compare as U+FFFD.
[[nodiscard]] std::string FoldedName(std::string_view name);
