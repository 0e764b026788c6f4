// SPDX-License-Identifier: GPL-3.0-or-later
#include "OutputFolder.h"

#include "AsciiCase.h"
#include "OutputNames.h"
#include "Utf8.h"
#include "Win1252.h"

namespace {

// The endings and names of the files Thunderbird keeps in a folder tree
// beside the folders, which it never shows as folders; matched without
// regard to case, as a file system that ignores case matches them against
// the summary files Thunderbird makes.
constexpr std::string_view OWN_ENDINGS[] = {".msf", ".sbd", ".snm", ".toc", ".mozmsgs"};
constexpr std::string_view OWN_NAMES[] = {
    "msgFilterRules.dat", "rules.dat",    "rulesbackup.dat", "filterlog.html",
    "junklog.html",       "popstate.dat", "sort.dat",        "mailfilt.log",
    "filters.js",         "feeds.json",   "feeditems.json",
};

bool EndsWithIgnoringCase(std::string_view name, std::string_view ending) {
    return name.size() >= ending.size() &&
           EqualsIgnoringAsciiCase(name.substr(name.size() - ending.size()), ending);
}

bool IsThunderbirdsOwn(std::string_view name) {
    for (const std::string_view ending : OWN_ENDINGS) {
        if (EndsWithIgnoringCase(name, ending))
            return true;
    }
    for (const std::string_view own : OWN_NAMES) {
        if (EqualsIgnoringAsciiCase(name, own))
            return true;
    }
    return name.back() == '~';
}

// Each control character (C0, DEL and the C1 controls U+0080 to U+009F) as
// "_".
std::string WithoutControls(const std::string& utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t at = 0; at < utf8.size(); ++at) {
        const auto c = static_cast<unsigned char>(utf8[at]);
        if (c < 0x20 || c == 0x7F) {
            out += '_';
        } else if (c == 0xC2 && at + 1 < utf8.size() &&
                   static_cast<unsigned char>(utf8[at + 1]) < 0xA0) {
            out += '_';
            ++at;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

} // namespace

const char* OutputFolderName(EFolderKind kind) {
    switch (kind) {
    case EFolderKind::Archive:
        return "Archive";
    case EFolderKind::InBasket:
        return "In-Basket";
    case EFolderKind::OutBasket:
        return "Out-Basket";
    case EFolderKind::Cabinet:
        break;
    }
    return "Cabinet";
}

std::string ThunderbirdFolderName(std::string_view stored) {
    const std::string utf8 = IsValidUtf8(stored) ? std::string(stored) : Win1252ToUtf8(stored);
    // Cut first, so that the checks see the name's own end.
    std::string name(CutName(WithoutControls(utf8), COutputNames::MOST_BASE_BYTES - 2));
    if (name.empty())
        return "_";
    if (name.front() == '.' || name.front() == '#')
        name = "_" + name;
    if (IsThunderbirdsOwn(name))
        name += '_';
    return name;
}
