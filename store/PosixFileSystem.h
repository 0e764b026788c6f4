// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "FileSystem.h"

// The file system itself, through the POSIX calls; an interrupted call is
// made again.
class CPosixFileSystem final : public IFileSystem {
public:
    [[nodiscard]] int OpenRead(const std::string& path) override;
    [[nodiscard]] int CreateNew(int dir, const std::string& name, std::uint32_t mode) override;
    [[nodiscard]] int OpenDirectory(const std::string& path) override;
    [[nodiscard]] long Read(int fd, char* buffer, std::size_t size) override;
    [[nodiscard]] long Write(int fd, const char* data, std::size_t size) override;
    [[nodiscard]] bool Sync(int fd) override;
    [[nodiscard]] bool Close(int fd) override;
    [[nodiscard]] bool LinkNoReplace(int dir, const std::string& from,
                                     const std::string& to) override;
    [[nodiscard]] bool Link(const std::string& from, int dir, const std::string& to) override;
    [[nodiscard]] bool Remove(int dir, const std::string& name) override;
    using IFileSystem::Remove;
    [[nodiscard]] std::optional<CFileId> Identity(const std::string& path) override;
    [[nodiscard]] std::optional<CFileStatus> Status(int dir, const std::string& name) override;
    using IFileSystem::Status;
    [[nodiscard]] std::optional<CFileStatus> StatusOf(int fd) override;
    // Needs an open descriptor; the owner and group are changed only when running as root.
    [[nodiscard]] bool ApplyAttributes(int fd, const CFileStatus& status) override;
};
