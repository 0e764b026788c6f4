// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// The readers take a path, so every input of a fuzz target becomes one
// file, rewritten for each input; in memory (/dev/shm) where the machine has
// it. Removed when the object goes.
class CFuzzInputFile {
public:
    // target names the fuzz target in the file's name and in failures.
    explicit CFuzzInputFile(std::string target);
    ~CFuzzInputFile();
    CFuzzInputFile(const CFuzzInputFile&) = delete;
    CFuzzInputFile& operator=(const CFuzzInputFile&) = delete;

    // The file's path, holding the bytes.
    [[nodiscard]] const std::string& Write(const std::uint8_t* data, std::size_t size) const;

    // Names the failure on standard error and aborts, which the fuzzer takes
    // as a finding.
    [[noreturn]] static void Fail(const std::string& target, const char* what);

private:
    std::string m_strTarget;
    std::string m_strPath;
};
