// SPDX-License-Identifier: GPL-3.0-or-later
#include "ImapFolders.h"

#include "OutputFolder.h"
#include "Utf8.h"
#include "Win1252.h"

namespace {

// The alphabet of IMAP's modified UTF-7: the value 63 is "," and not the "/" of usual Base64, as
// "/" is often the folder delimiter.
constexpr char BASE64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+,";

bool IsPrintableAscii(char32_t c) {
    return c >= 0x20 && c <= 0x7E;
}

// Store names that are not UTF-8 are Windows-1252.
std::string Utf8Of(std::string_view text) {
    return IsValidUtf8(text) ? std::string(text) : Win1252ToUtf8(std::string(text));
}

// Utf8Of comes first, so the loop may rely on well-formed UTF-8. The mask keeps the lead byte's
// payload: C3 A9 has length 2, C3 & 1F is 3, and (3 << 6) | 29 gives E9, "é".
std::u32string CodePoints(std::string_view text) {
    const std::string utf8 = Utf8Of(text);
    std::u32string out;
    for (std::size_t at = 0; at < utf8.size();) {
        const std::size_t length = Utf8CharLength(utf8, at);
        const auto lead = static_cast<unsigned char>(utf8[at]);
        char32_t c = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t i = 1; i < length; ++i)
            c = (c << 6) | (static_cast<unsigned char>(utf8[at + i]) & 0x3F);
        out += c;
        at += length;
    }
    return out;
}

// One run of characters outside printable ASCII as "&...-".
std::string EncodedRun(const std::u32string& run) {
    std::u16string units;
    for (const char32_t c : run) {
        // Characters above U+FFFF need two UTF-16 units: U+1F600 leaves F600, whose upper part 3D
        // gives D83D and lower part 200 gives DE00.
        if (c >= 0x10000) {
            units += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
            units += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            units += static_cast<char16_t>(c);
        }
    }
    std::string out = "&";
    unsigned bits = 0;
    unsigned held = 0;
    // At most 4 bits are left over from one unit to the next, so held needs no more than 20 bits.
    // The mask at the end drops those already written.
    for (const char16_t unit : units) {
        held = (held << 16) | unit;
        bits += 16;
        while (bits >= 6) {
            bits -= 6;
            out += BASE64[(held >> bits) & 0x3F];
        }
        held &= (1U << bits) - 1;
    }
    // The last bits are filled up with zeros on the right, without "=": E9 gives "A", "O" and the
    // rest 1001, which becomes 100100, "k", so "&AOk-".
    if (bits > 0)
        out += BASE64[(held << (6 - bits)) & 0x3F];
    return out + "-";
}

// What a cabinet folder's name may not hold on the server.
std::string CabinetLevel(std::string_view stored, char delimiter) {
    // Control characters, LIST's wildcards and the delimiter, which would open a further level,
    // become "_": "A/B*" under "/" turns into "A_B_". Bytes above 0x7F stay unless one is the
    // delimiter. An empty name becomes "_", as a level can't be empty.
    const std::string utf8 = Utf8Of(stored);
    std::string out;
    for (const char c : utf8) {
        const auto byte = static_cast<unsigned char>(c);
        const bool unsafe = byte < 0x20 || byte == 0x7F || c == '%' || c == '*' ||
                            (delimiter != 0 && c == delimiter);
        out += unsafe ? '_' : c;
    }
    return out.empty() ? std::string("_") : out;
}

// The root is split at "/" whatever the server's own delimiter is, and empty parts are dropped:
// "/a//b/" gives "a" and "b".
std::vector<std::string> RootLevels(std::string_view root) {
    std::vector<std::string> levels;
    std::size_t start = 0;
    while (start <= root.size()) {
        const std::size_t slash = root.find('/', start);
        const std::string_view level = root.substr(
            start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        if (!level.empty())
            levels.emplace_back(level);
        if (slash == std::string_view::npos)
            break;
        start = slash + 1;
    }
    return levels;
}

} // namespace

// Neighbouring characters outside printable ASCII are gathered into one run, written when an ASCII
// one follows or the name ends. "&" opens a run, so a plain one is written "&-": "Zoë & Co"
// becomes "Zo&AOs- &- Co".
std::string ModifiedUtf7(std::string_view text) {
    std::string out;
    std::u32string run;
    for (const char32_t c : CodePoints(text)) {
        if (IsPrintableAscii(c)) {
            if (!run.empty()) {
                out += EncodedRun(run);
                run.clear();
            }
            out += c == U'&' ? std::string("&-") : std::string(1, static_cast<char>(c));
        } else {
            run += c;
        }
    }
    if (!run.empty())
        out += EncodedRun(run);
    return out;
}

CImapFolders::CImapFolders(std::string_view root, char delimiter, bool utf8)
    : m_delimiter(delimiter != 0 ? delimiter : '/'), m_bUtf8(utf8), m_root(RootLevels(root)) {
    // A root that is empty or only slashes leaves no level, so the default name steps in and the
    // folders still have a parent.
    if (m_root.empty())
        m_root.emplace_back("Quorvine");
}

// The path is remembered, so Claim runs once for each folder and later calls get the same name.
// Names are cleaned before they are claimed, because "A*" and "A%" both become "A_" and must meet
// there.
std::vector<std::string> CImapFolders::PathOf(const CStoreFolder& folder) {
    const auto found = m_paths.find(folder);
    if (found != m_paths.end())
        return found->second;
    std::vector<std::string> path = m_root;
    path.emplace_back(OutputFolderName(folder.m_kind));
    if (folder.m_kind == EFolderKind::Cabinet)
        path.push_back(m_cabinetNames.Claim(CabinetLevel(folder.m_strName, m_delimiter)));
    return m_paths.emplace(folder, std::move(path)).first->second;
}

// Each level is encoded by itself, so the delimiter always stands outside the "&...-" runs, where
// the server can see it.
std::string CImapFolders::Joined(const std::vector<std::string>& levels) const {
    std::string name;
    for (const std::string& level : levels) {
        if (!name.empty())
            name += m_delimiter;
        name += m_bUtf8 ? Utf8Of(level) : ModifiedUtf7(level);
    }
    return name;
}

const std::string& CImapFolders::NameOf(const CStoreFolder& folder) {
    const auto found = m_names.find(folder);
    if (found != m_names.end())
        return found->second;
    return m_names.emplace(folder, Joined(PathOf(folder))).first->second;
}

// Gives the full name of each level from the top down, as in "a", "a/b", "a/b/c", so that parents
// can be made before their children. The last one equals NameOf.
std::vector<std::string> CImapFolders::LevelsOf(const CStoreFolder& folder) {
    const std::vector<std::string> path = PathOf(folder);
    std::vector<std::string> levels;
    for (std::size_t n = 1; n <= path.size(); ++n)
        levels.push_back(Joined({path.begin(), path.begin() + static_cast<std::ptrdiff_t>(n)}));
    return levels;
}
