// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

// A file system of its own that holds only a few bytes, for a test of a
// full disk: a tmpfs of the given size mounted on a fresh directory while
// the object lives. Mounting needs the power to (root in its own mount
// namespace, as on the developers' machines and CI); where the process has
// it not, Mounted() is false and Reason() says why, for the test's skip.
class CSmallFileSystem {
public:
    explicit CSmallFileSystem(std::size_t bytes);
    ~CSmallFileSystem();
    CSmallFileSystem(const CSmallFileSystem&) = delete;
    CSmallFileSystem& operator=(const CSmallFileSystem&) = delete;

    [[nodiscard]] bool Mounted() const { return m_bMounted; }
    [[nodiscard]] const std::string& Reason() const { return m_strReason; }
    [[nodiscard]] const std::filesystem::path& Path() const { return m_path; }

private:
    std::filesystem::path m_path;
    bool m_bMounted = false;
    std::string m_strReason;
};
