#include "ProfileFile.h"

#include "AsciiCase.h"
#include "FileLock.h"
#include "ReplaceFile.h"

#include <cerrno>
#include <optional>
#include <utility>
#include <vector>

namespace {

struct CProfileLine {
    std::string text;   // without its line ending
    std::string ending; // "\r\n", "\n" or "" for a last line without one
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

std::vector<CProfileLine> SplitLines(const std::string& content) {
    std::vector<CProfileLine> lines;
    std::size_t start = 0;
    while (start < content.size()) {
        const auto lf = content.find('\n', start);
        if (lf == std::string::npos) {
            lines.push_back({content.substr(start), ""});
            break;
        }
        const bool cr = lf > start && content[lf - 1] == '\r';
        lines.push_back({content.substr(start, lf - start - (cr ? 1 : 0)), cr ? "\r\n" : "\n"});
        start = lf + 1;
    }
    return lines;
}

// Where a key's line stands, or where a new key of the section goes.
struct CKeyPlace {
    std::optional<std::size_t> sectionLine;
    std::optional<std::size_t> keyLine;
    std::size_t insertAt = 0; // after the section's last non-blank line
};

CKeyPlace FindKey(const std::vector<CProfileLine>& lines, std::string_view section,
                  std::string_view key) {
    CKeyPlace place;
    bool inSection = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (const auto name = SectionName(lines[i].text)) {
            if (inSection) {
                break; // the section ended
            }
            inSection = EqualsIgnoringAsciiCase(*name, section);
            if (inSection) {
                place.sectionLine = i;
                place.insertAt = i + 1;
            }
            continue;
        }
        if (!inSection) {
            continue;
        }
        if (!Trim(lines[i].text).empty()) {
            place.insertAt = i + 1;
        }
        const auto kv = KeyValue(lines[i].text);
        if (kv && EqualsIgnoringAsciiCase(kv->first, key)) {
            place.keyLine = i;
            return place;
        }
    }
    return place;
}

bool HasLineBreak(std::string_view s) {
    return s.find_first_of("\r\n") != std::string_view::npos;
}

} // namespace

CProfileFile::CProfileFile(std::string path) : m_strPath(std::move(path)) {}

std::string CProfileFile::GetString(std::string_view section, std::string_view key,
                                    std::string_view defaultValue) const {
    // A write replaces the file in one step, so a read needs no lock.
    int error = 0;
    const auto content = ReadWholeFile(m_strPath, error);
    if (!content) {
        return std::string(defaultValue);
    }
    const auto lines = SplitLines(*content);
    const auto place = FindKey(lines, section, key);
    if (!place.keyLine) {
        return std::string(defaultValue);
    }
    return std::string(KeyValue(lines[*place.keyLine].text)->second);
}

CProfileWrite CProfileFile::WriteString(std::string_view section, std::string_view key,
                                        std::string_view value) const {
    // A line break in a name or value would add lines of its own to the file.
    if (HasLineBreak(section) || HasLineBreak(key) || HasLineBreak(value) ||
        key.find('=') != std::string_view::npos) {
        return {EINVAL};
    }
    const std::string file = FileWhereItLives(m_strPath);
    const CFileLock lock(file + ".lock");
    if (lock.Error() != 0) {
        return {lock.Error()};
    }
    int error = 0;
    const auto content = ReadWholeFile(file, error);
    if (error != 0) {
        return {error};
    }
    auto lines = content ? SplitLines(*content) : std::vector<CProfileLine>{};
    const std::string ending = (!lines.empty() && lines.front().ending == "\r\n") ? "\r\n" : "\n";
    if (!lines.empty() && lines.back().ending.empty()) {
        lines.back().ending = ending;
    }

    const auto place = FindKey(lines, section, key);
    if (place.keyLine) {
        auto& line = lines[*place.keyLine];
        const auto eq = line.text.find('=');
        line.text = std::string(Trim(line.text.substr(0, eq))) + "=" + std::string(value);
    } else if (place.sectionLine) {
        const auto at = static_cast<std::ptrdiff_t>(place.insertAt);
        lines.insert(lines.begin() + at, {std::string(key) + "=" + std::string(value), ending});
    } else {
        if (!lines.empty() && !Trim(lines.back().text).empty()) {
            lines.push_back({"", ending});
        }
        lines.push_back({"[" + std::string(section) + "]", ending});
        lines.push_back({std::string(key) + "=" + std::string(value), ending});
    }

    std::string out;
    for (const auto& line : lines) {
        out += line.text;
        out += line.ending;
    }
    return {ReplaceFileAtomically(file, out)};
}
