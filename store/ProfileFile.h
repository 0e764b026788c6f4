#pragma once

#include <string>
#include <string_view>

// A Windows profile (INI) file: "[Section]" header lines and "key=value"
// lines. Section and key names match without regard to case; a missing file,
// section or key gives the default. A write replaces the key's value or adds
// the key (creating section and file), keeps every other line as it stands,
// and reaches the disk at once and atomically: a temporary file beside the
// settings file is written, flushed and renamed over it.
class CProfileFile {
public:
    explicit CProfileFile(std::string path);

    [[nodiscard]] const std::string& Path() const { return m_strPath; }

    // The key's value, or defaultValue when file, section or key is missing.
    [[nodiscard]] std::string GetString(std::string_view section, std::string_view key,
                                        std::string_view defaultValue) const;

    // False when the file could not be written; the file is then unchanged.
    [[nodiscard]] bool WriteString(std::string_view section, std::string_view key,
                                   std::string_view value) const;

private:
    std::string m_strPath;
};
