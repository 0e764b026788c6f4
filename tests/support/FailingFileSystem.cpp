// SPDX-License-Identifier: GPL-3.0-or-later
#include "FailingFileSystem.h"

#include <cerrno>
#include <unistd.h>
#include <utility>

// Puts a counting layer before the real file system. Each call first asks Fails, which numbers the
// calls of every step separately, runs the planned action when its number comes up, and says
// whether this call must fail. The action and the failure are set independently but use the same
// counts, so both may fall on one call.
void CFailingFileSystem::Before(EFsStep step, int nth, std::function<void()> action) {
    m_actionStep = step;
    m_nActionNth = nth;
    m_action = std::move(action);
}

bool CFailingFileSystem::Fails(EFsStep step) {
    // Counting comes first, so the first call is 1; the default m_nth of 0 therefore never
    // matches, and nothing fails.
    const int call = ++m_calls[step];
    // The action runs before errno is set below, so its own system calls cannot overwrite the
    // reported error.
    if (m_action && step == m_actionStep && call == m_nActionNth)
        m_action();
    // With step Write and nth 2, the first write passes, the second fails and the third passes
    // again.
    if (call != m_nth || step != m_step)
        return false;
    errno = m_nError != 0 ? m_nError : EIO;
    return true;
}

int CFailingFileSystem::OpenRead(const std::string& path) {
    return Fails(EFsStep::OpenRead) ? -1 : m_real.OpenRead(path);
}

int CFailingFileSystem::CreateNew(int dir, const std::string& name, std::uint32_t mode) {
    return Fails(EFsStep::CreateNew) ? -1 : m_real.CreateNew(dir, name, mode);
}

int CFailingFileSystem::OpenDirectory(const std::string& path) {
    return Fails(EFsStep::OpenDirectory) ? -1 : m_real.OpenDirectory(path);
}

long CFailingFileSystem::Read(int fd, char* buffer, std::size_t size) {
    return Fails(EFsStep::Read) ? -1 : m_real.Read(fd, buffer, size);
}

// A failing write of 7 bytes passes 3 on (7 / 2), then reports -1.
long CFailingFileSystem::Write(int fd, const char* data, std::size_t size) {
    if (!Fails(EFsStep::Write))
        return m_real.Write(fd, data, size);
    (void)m_real.Write(fd, data, size / 2);
    // Set after the partial write, which may itself change errno; it replaces the error chosen by
    // Fails.
    errno = ENOSPC;
    return -1;
}

bool CFailingFileSystem::Sync(int fd) {
    return !Fails(EFsStep::Sync) && m_real.Sync(fd);
}

bool CFailingFileSystem::Close(int fd) {
    if (!Fails(EFsStep::Close))
        return m_real.Close(fd);
    // A close that reports a failure has still let the descriptor go.
    (void)m_real.Close(fd);
    // Set again because the real close may have changed errno.
    errno = EIO;
    return false;
}

bool CFailingFileSystem::LinkNoReplace(int dir, const std::string& from, const std::string& to) {
    return !Fails(EFsStep::LinkNoReplace) && m_real.LinkNoReplace(dir, from, to);
}

bool CFailingFileSystem::Link(const std::string& from, int dir, const std::string& to) {
    // Asked before the device check, so calls are counted and a planned action runs even when
    // every link is refused.
    if (Fails(EFsStep::Link))
        return false;
    if (m_bAcrossDevices) {
        errno = EXDEV;
        return false;
    }
    return m_real.Link(from, dir, to);
}

bool CFailingFileSystem::Remove(int dir, const std::string& name) {
    return !Fails(EFsStep::Remove) && m_real.Remove(dir, name);
}

std::optional<CFileId> CFailingFileSystem::Identity(const std::string& path) {
    if (Fails(EFsStep::Identity))
        return std::nullopt;
    return m_real.Identity(path);
}

std::optional<CFileStatus> CFailingFileSystem::Status(int dir, const std::string& name) {
    if (Fails(EFsStep::Status))
        return std::nullopt;
    return m_real.Status(dir, name);
}

std::optional<CFileStatus> CFailingFileSystem::StatusOf(int fd) {
    if (Fails(EFsStep::StatusOf))
        return std::nullopt;
    return m_real.StatusOf(fd);
}

bool CFailingFileSystem::ApplyAttributes(int fd, const CFileStatus& status) {
    return !Fails(EFsStep::ApplyAttributes) && m_real.ApplyAttributes(fd, status);
}
