#pragma once

#include <string>
#include <string_view>

// What became of a write to a profile file.
struct [[nodiscard]] CProfileWrite {
    int error = 0; // 0: written; else the errno of the step that failed

    explicit operator bool() const { return error == 0; }
};

// A Windows profile (INI) file: "[Section]" header lines and "key=value"
// lines. Section and key names match without regard to case; a missing file,
// section or key gives the default. A write replaces the key's value or adds
// the key (creating section and file), keeps every other line as it stands,
// and reaches the disk at once and atomically: a temporary file beside the
// settings file is written, flushed and renamed over it.
//
// The file is written where it really lives: when the path is a symbolic
// link, the link's target is replaced and the link stays a link. Programs
// sharing the file never lose each other's keys: each write reads, changes
// and replaces the file while it holds the lock of the lock file beside it
// (the file's name with ".lock" added).
class CProfileFile {
public:
    explicit CProfileFile(std::string path);

    [[nodiscard]] const std::string& Path() const { return m_strPath; }

    // The key's value, or defaultValue when file, section or key is missing.
    [[nodiscard]] std::string GetString(std::string_view section, std::string_view key,
                                        std::string_view defaultValue) const;

    // Fails, leaving the file unchanged, when it could not be written or
    // read (a file that cannot be read is not replaced, which would lose its
    // other keys), and with EINVAL when a name or the value holds a line
    // break or the key an equals sign.
    CProfileWrite WriteString(std::string_view section, std::string_view key,
                              std::string_view value) const;

private:
    std::string m_strPath;
};
