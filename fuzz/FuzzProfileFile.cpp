// SPDX-License-Identifier: GPL-3.0-or-later
#include "FuzzProfileFile.h"

#include "ProfileFile.h"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace {

// Writes one key into a settings file of any content and proves that nothing else in it changed.
// FuzzProfileFile stores the input through CInputFile, lets CProfileFile write the key, and reads
// the raw bytes back without the profile's help. CheckOnlyTheKeyChanged then splits both versions
// into lines and accepts three shapes: the same number of lines, one line more, or a new section
// at the end. A second write of the same value has to leave the bytes alone.
constexpr std::string_view MARK = "\xEF\xBB\xBF";
constexpr std::string_view SECTION = "Settings";
constexpr std::string_view KEY = "Key";
constexpr std::string_view VALUE = "value";

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "fuzz_ProfileFile: %s\n", what);
    std::abort();
}

void Check(bool holds, const char* what) {
    if (!holds)
        Fail(what);
}

// The settings file, in a directory of its own (its lock file lies beside
// it); in memory (/dev/shm) where the machine has it.
class CInputFile {
public:
    CInputFile() {
        std::error_code error;
        std::filesystem::path base = "/dev/shm";
        if (!std::filesystem::is_directory(base, error))
            base = std::filesystem::temp_directory_path();
        m_dir = base / ("quorvine-fuzz-profile-" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_dir, error);
        m_strPath = (m_dir / "QUORVINE.INI").string();
    }
    ~CInputFile() {
        std::error_code ignored;
        // Takes the whole directory, so a lock file left beside the settings goes too. The error
        // code form keeps the destructor from throwing.
        std::filesystem::remove_all(m_dir, ignored);
    }
    CInputFile(const CInputFile&) = delete;
    CInputFile& operator=(const CInputFile&) = delete;

    [[nodiscard]] const std::string& Write(std::string_view bytes) const {
        const int fd = ::open(m_strPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        Check(fd >= 0, "cannot create the input file");
        std::size_t written = 0;
        while (written < bytes.size()) {
            const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
            Check(n > 0, "cannot write the input file");
            written += static_cast<std::size_t>(n);
        }
        ::close(fd);
        return m_strPath;
    }

    // Opens by path each time, so it sees the file that bears the name now, even if a write put a
    // new one in its place.
    [[nodiscard]] std::string Read() const {
        std::string bytes;
        const int fd = ::open(m_strPath.c_str(), O_RDONLY);
        Check(fd >= 0, "cannot open the written file");
        char buffer[4096];
        for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;)
            bytes.append(buffer, static_cast<std::size_t>(n));
        ::close(fd);
        return bytes;
    }

private:
    std::filesystem::path m_dir;
    std::string m_strPath;
};

// Text and ending are kept apart so that a changed line ending shows as a difference, while the
// text can still be compared alone.
struct CLine {
    std::string text;
    std::string ending;

    friend bool operator==(const CLine&, const CLine&) = default;
};

// The lines of a file, split here without the profile's own code: CR LF,
// LF and a lone CR end a line.
std::vector<CLine> Lines(std::string_view bytes) {
    std::vector<CLine> lines;
    while (!bytes.empty()) {
        std::size_t end = 0;
        while (end < bytes.size() && bytes[end] != '\r' && bytes[end] != '\n')
            ++end;
        // Zero only for a last line that nothing ends. "a\r\n\rb" gives "a" with CR LF, an empty
        // line with CR, and "b" with no ending. Each turn takes at least one byte, so the loop
        // comes to an end.
        std::size_t ending = end == bytes.size() ? 0 : 1;
        if (ending == 1 && bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n')
            ending = 2;
        lines.push_back(
            {std::string(bytes.substr(0, end)), std::string(bytes.substr(end, ending))});
        bytes.remove_prefix(end + ending);
    }
    return lines;
}

// i and j must not lie past the ends of their lists, or the subtractions wrap. The remaining
// counts are compared first, so std::equal cannot run beyond b.
bool SameFrom(const std::vector<CLine>& a, std::size_t i, const std::vector<CLine>& b,
              std::size_t j) {
    return a.size() - i == b.size() - j &&
           std::equal(a.begin() + static_cast<long>(i), a.end(), b.begin() + static_cast<long>(j));
}

// Looks at the tail alone, so what stands before the equals sign may stay as the file had it.
bool EndsWithValue(const std::string& text) {
    const std::string tail = "=" + std::string(VALUE);
    return text.size() >= tail.size() &&
           text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// after is before with the key's line changed in place, or added to the
// section, or added with its section at the end; nothing else differs but
// the line ending a last line without one gets.
void CheckOnlyTheKeyChanged(std::string_view before, std::string_view after) {
    const bool marked = before.starts_with(MARK);
    Check(after.starts_with(MARK) == marked, "the byte order mark was not kept");
    if (marked) {
        before.remove_prefix(MARK.size());
        after.remove_prefix(MARK.size());
    }
    std::vector<CLine> old = Lines(before);
    const std::vector<CLine> now = Lines(after);
    // Needed before the loops below, which use indexes of old in now.
    Check(now.size() >= old.size(), "a line was lost");
    // A line added behind an unended last line forces an ending onto it. That ending is taken over
    // from the new file, so it does not count as a change.
    if (!old.empty() && old.back().ending.empty())
        old.back().ending = now[old.size() - 1].ending;
    // i becomes the first line that differs, or old.size() when all the old lines are unchanged.
    std::size_t i = 0;
    while (i < old.size() && old[i] == now[i])
        ++i;
    const std::string keyLine = std::string(KEY) + "=" + std::string(VALUE);
    if (now.size() == old.size()) {
        // All equal: the key had the value already.
        Check(i == old.size() || (EndsWithValue(now[i].text) && now[i].ending == old[i].ending &&
                                  SameFrom(old, i + 1, now, i + 1)),
              "a line other than the key's changed");
    } else if (now.size() == old.size() + 1) {
        Check(now[i].text == keyLine && SameFrom(old, i, now, i + 1),
              "the key's added line is not the only change");
    } else {
        // Two or three lines may be added, all behind the old ones: perhaps an empty line, then
        // "[Settings]", then "Key=value".
        Check(i == old.size() && now.size() <= old.size() + 3, "lines were changed or added");
        Check(now.back().text == keyLine &&
                  now[now.size() - 2].text == "[" + std::string(SECTION) + "]",
              "the added section is not the key's");
        Check(now.size() == old.size() + 2 || now[old.size()].text.empty(),
              "the added section follows something other than an empty line");
    }
}

} // namespace

int FuzzProfileFile(const std::uint8_t* data, std::size_t size) {
    static const CInputFile input;
    // Keeps the input for the comparison, since WriteString changes the file.
    const std::string before(reinterpret_cast<const char*>(data), size);
    const CProfileFile profile(input.Write(before));
    Check(profile.ReadError() == 0, "a small plain file could not be read");
    (void)profile.GetString(SECTION, KEY, "");

    const CProfileWrite write = profile.WriteString(SECTION, KEY, VALUE);
    Check(static_cast<bool>(write), "the write failed");
    const std::string after = input.Read();
    // Asked of the same object that wrote, which must not answer from what it knew before the
    // write.
    Check(profile.GetString(SECTION, KEY, "") == VALUE, "the key does not read back its value");
    CheckOnlyTheKeyChanged(before, after);

    Check(static_cast<bool>(profile.WriteString(SECTION, KEY, VALUE)), "the second write failed");
    Check(input.Read() == after, "writing the same value again changed the file");
    return 0;
}
