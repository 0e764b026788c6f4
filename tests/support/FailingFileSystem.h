// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PosixFileSystem.h"

#include <functional>
#include <map>

// The steps of the file system seam, each of which a test can make fail.
enum class EFsStep {
    OpenRead,
    CreateNew,
    OpenDirectory,
    Read,
    Write,
    Sync,
    Close,
    LinkNoReplace,
    Remove,
    Identity,
    Link,
    Status,
    StatusOf,
    ApplyAttributes,
};

// The real file system, except that the nth call of one chosen step fails
// (counting from 1) as the disk would fail it (with EIO, or the error
// given); a failing write first writes part of what it was given, as a full
// disk does. A test can also have something happen just before a call, as
// another program would do it.
class CFailingFileSystem final : public IFileSystem {
public:
    CFailingFileSystem() = default;
    CFailingFileSystem(EFsStep step, int nth, int error = 0)
        : m_step(step), m_nth(nth), m_nError(error) {}

    // Every Link fails with EXDEV, as when the archive lies on another file
    // system.
    void LinkAcrossDevices() { m_bAcrossDevices = true; }
    // Runs action just before the nth call of step (counting from 1).
    void Before(EFsStep step, int nth, std::function<void()> action);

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
    [[nodiscard]] bool ApplyAttributes(int fd, const CFileStatus& status) override;

private:
    // Counts a call of step; true when this one is to fail.
    bool Fails(EFsStep step);

    CPosixFileSystem m_real;
    EFsStep m_step = EFsStep::OpenRead;
    int m_nth = 0;
    int m_nError = 0; // 0: EIO
    bool m_bAcrossDevices = false;
    std::map<EFsStep, int> m_calls;
    EFsStep m_actionStep = EFsStep::OpenRead;
    int m_nActionNth = 0;
    std::function<void()> m_action;
};
