// SPDX-License-Identifier: GPL-3.0-or-later
#include "ProfileFile.h"

#include "AsciiCase.h"
#include "FileLock.h"
#include "ReplaceFile.h"

#include <cerrno>
#include <optional>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";

struct CProfileLine {
    std::string m_strText;   // without its line ending
    std::string m_strEnding; // "\r\n", "\n", "\r" or "" for a last line without one
};

// A profile file's bytes: the byte order mark, when there is one, and the
// lines after it.
struct CProfileText {
    std::string m_strMark;
    std::vector<CProfileLine> m_lines;
};

std::string_view Trim(std::string_view s) {
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = s.find_last_not_of(" \t");
    return s.substr(first, last - first + 1);
}

// The section name of a "[name]" line, or nothing for any other line.
std::optional<std::string_view> SectionName(std::string_view line) {
    const auto t = Trim(line);
    if (t.size() < 2 || t.front() != '[') {
        return std::nullopt;
    }
    const auto close = t.find(']');
    if (close == std::string_view::npos) {
        return std::nullopt;
    }
    return Trim(t.substr(1, close - 1));
}

bool IsComment(std::string_view line) {
    const auto t = Trim(line);
    return !t.empty() && t.front() == ';';
}

// Key and value of a "key=value" line, or nothing for any other line.
std::optional<std::pair<std::string_view, std::string_view>> KeyValue(std::string_view line) {
    if (IsComment(line)) {
        return std::nullopt;
    }
    const auto eq = line.find('=');
    if (eq == std::string_view::npos) {
        return std::nullopt;
    }
    return std::make_pair(Trim(line.substr(0, eq)), Trim(line.substr(eq + 1)));
}

CProfileText SplitLines(std::string_view content) {
    CProfileText text;
    if (content.starts_with(BYTE_ORDER_MARK)) {
        text.m_strMark = BYTE_ORDER_MARK;
        content.remove_prefix(BYTE_ORDER_MARK.size());
    }
    while (!content.empty()) {
        const auto end = content.find_first_of("\r\n");
        if (end == std::string_view::npos) {
            text.m_lines.push_back({std::string(content), ""});
            break;
        }
        const bool crlf =
            content[end] == '\r' && end + 1 < content.size() && content[end + 1] == '\n';
        const std::size_t endingSize = crlf ? 2 : 1;
        text.m_lines.push_back(
            {std::string(content.substr(0, end)), std::string(content.substr(end, endingSize))});
        content.remove_prefix(end + endingSize);
    }
    return text;
}

std::string JoinLines(const CProfileText& text) {
    std::string out = text.m_strMark;
    for (const auto& line : text.m_lines) {
        out += line.m_strText;
        out += line.m_strEnding;
    }
    return out;
}

// Where a key's line stands, or where a new key of the section goes.
struct CKeyPlace {
    std::optional<std::size_t> m_sectionLine;
    std::optional<std::size_t> m_keyLine;
    std::size_t m_nInsertAt = 0; // after the section's last non-blank line
};

CKeyPlace FindKey(const std::vector<CProfileLine>& lines, std::string_view section,
                  std::string_view key) {
    CKeyPlace place;
    bool inSection = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (const auto name = SectionName(lines[i].m_strText)) {
            if (inSection) {
                break; // the section ended
            }
            inSection = EqualsIgnoringAsciiCase(*name, section);
            if (inSection) {
                place.m_sectionLine = i;
                place.m_nInsertAt = i + 1;
            }
            continue;
        }
        if (!inSection) {
            continue;
        }
        if (!Trim(lines[i].m_strText).empty()) {
            place.m_nInsertAt = i + 1;
        }
        const auto kv = KeyValue(lines[i].m_strText);
        if (kv && EqualsIgnoringAsciiCase(kv->first, key)) {
            place.m_keyLine = i;
            return place;
        }
    }
    return place;
}

bool HasLineBreak(std::string_view s) {
    return s.find_first_of("\r\n") != std::string_view::npos;
}

// The ending of a line added at index at: that of the line before it, so
// that a lone CR never comes to stand before an LF, which would join two
// line ends into one (and so two lines); LF at the top of the file.
std::string EndingAt(const std::vector<CProfileLine>& lines, std::size_t at) {
    return at > 0 && !lines[at - 1].m_strEnding.empty() ? lines[at - 1].m_strEnding : "\n";
}

// Sets key to value in the lines: the key's first line in the section
// replaced, or a line added at the section's end, or the section added at
// the end of the file.
void SetKey(std::vector<CProfileLine>& lines, std::string_view section, const CProfileKey& entry) {
    if (!lines.empty() && lines.back().m_strEnding.empty()) {
        lines.back().m_strEnding = EndingAt(lines, lines.size() - 1);
    }
    const std::string keyLine = std::string(entry.m_strKey) + "=" + std::string(entry.m_strValue);
    const auto place = FindKey(lines, section, entry.m_strKey);
    if (place.m_keyLine) {
        auto& line = lines[*place.m_keyLine];
        const auto eq = line.m_strText.find('=');
        line.m_strText =
            std::string(Trim(line.m_strText.substr(0, eq))) + "=" + std::string(entry.m_strValue);
    } else if (place.m_sectionLine) {
        const auto at = static_cast<std::ptrdiff_t>(place.m_nInsertAt);
        lines.insert(lines.begin() + at, {keyLine, EndingAt(lines, place.m_nInsertAt)});
    } else {
        if (!lines.empty() && !Trim(lines.back().m_strText).empty()) {
            lines.push_back({"", EndingAt(lines, lines.size())});
        }
        lines.push_back({"[" + std::string(section) + "]", EndingAt(lines, lines.size())});
        lines.push_back({keyLine, EndingAt(lines, lines.size())});
    }
}

bool Refused(std::string_view section, std::span<const CProfileKey> keys) {
    // A line break in a name or value would add lines of its own to the file.
    if (HasLineBreak(section)) {
        return true;
    }
    for (const auto& entry : keys) {
        if (HasLineBreak(entry.m_strKey) || HasLineBreak(entry.m_strValue) ||
            entry.m_strKey.find('=') != std::string_view::npos) {
            return true;
        }
    }
    return false;
}

} // namespace

CProfileFile::CProfileFile(std::string path, std::chrono::milliseconds lockWait)
    : m_strPath(std::move(path)), m_lockWait(lockWait) {}

std::optional<std::string> CProfileFile::ReadShared(int& error) const {
    // A rewrite in place changes the bytes one after the other: a reader
    // takes the lock shared, so that it sees the file only whole. Where the
    // lock file cannot be had (a link planted there, none made yet) no
    // writer has it either; a writer makes it before it writes, so a read
    // made without it is good while there is still none afterwards.
    const std::string lockPath = FileWhereItLives(m_strPath) + ".lock";
    for (;;) {
        const CFileLock lock(lockPath, m_lockWait, ELockKind::Shared);
        if (lock.Error() == LOCK_TIMED_OUT) {
            error = LOCK_TIMED_OUT;
            return std::nullopt;
        }
        auto content = ReadWholeFile(m_strPath, error);
        if (lock.Error() != ENOENT || access(lockPath.c_str(), F_OK) != 0) {
            return content;
        }
    }
}

std::string CProfileFile::GetString(std::string_view section, std::string_view key,
                                    std::string_view defaultValue) const {
    int error = 0;
    const auto content = ReadShared(error);
    if (!content) {
        return std::string(defaultValue);
    }
    const auto lines = SplitLines(*content).m_lines;
    const auto place = FindKey(lines, section, key);
    if (!place.m_keyLine) {
        return std::string(defaultValue);
    }
    return std::string(KeyValue(lines[*place.m_keyLine].m_strText)->second);
}

int CProfileFile::ReadError() const {
    int error = 0;
    (void)ReadShared(error);
    return error;
}

CProfileWrite CProfileFile::WriteString(std::string_view section, std::string_view key,
                                        std::string_view value) const {
    const CProfileKey entry{key, value};
    return WriteStrings(section, std::span(&entry, 1));
}

CProfileWrite CProfileFile::WriteStrings(std::string_view section,
                                         std::span<const CProfileKey> keys) const {
    if (Refused(section, keys)) {
        return {EINVAL};
    }
    const std::string file = FileWhereItLives(m_strPath);
    // Neither a lock file nor anything else is made beside what is no file.
    if (const int error = CheckPlainFileOrMissing(file); error != 0) {
        return {error};
    }
    const CFileLock lock(file + ".lock", m_lockWait);
    if (lock.Error() != 0) {
        return {lock.Error()};
    }
    int error = 0;
    const auto content = ReadWholeFile(file, error);
    if (error != 0) {
        return {error};
    }
    CProfileText text = content ? SplitLines(*content) : CProfileText{};
    for (const auto& entry : keys) {
        SetKey(text.m_lines, section, entry);
    }
    return {RewriteFile(file, JoinLines(text))};
}
