// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

// A settings file's text with its line ends, LF or CR LF, read as "\n";
// empty when there is no file.
inline std::string ReadIniText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream stream;
    stream << in.rdbuf();
    std::string text = stream.str();
    std::erase(text, '\r');
    return text;
}
