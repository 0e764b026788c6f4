// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <string>

// What a command printed and how it ended.
struct CCommandOutput {
    int exitCode = -1; // -1 when it did not end by itself
    std::string out;
    std::string err;
};

// Runs a command line through the shell; its output and its complaints are
// caught apart in files of a temporary directory.
[[nodiscard]] CCommandOutput RunCommand(const std::string& commandLine);

// The text between single quotes for the shell.
[[nodiscard]] std::string ShellQuoted(const std::string& text);

// The whole file; an empty text when it cannot be read.
[[nodiscard]] std::string ReadWholeFile(const std::filesystem::path& path);
