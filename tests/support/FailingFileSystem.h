#pragma once

#include "PosixFileSystem.h"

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
};

// The real file system, except that the nth call of one chosen step fails
// (counting from 1) as the disk would fail it; a failing write first writes
// part of what it was given, as a full disk does.
class CFailingFileSystem final : public IFileSystem {
public:
    CFailingFileSystem() = default;
    CFailingFileSystem(EFsStep step, int nth) : m_step(step), m_nth(nth) {}

    [[nodiscard]] int OpenRead(const std::string& path) override;
    [[nodiscard]] int CreateNew(const std::string& path) override;
    [[nodiscard]] int OpenDirectory(const std::string& path) override;
    [[nodiscard]] long Read(int fd, char* buffer, std::size_t size) override;
    [[nodiscard]] long Write(int fd, const char* data, std::size_t size) override;
    [[nodiscard]] bool Sync(int fd) override;
    [[nodiscard]] bool Close(int fd) override;
    [[nodiscard]] bool LinkNoReplace(const std::string& from, const std::string& to) override;
    [[nodiscard]] bool Remove(const std::string& path) override;
    [[nodiscard]] std::optional<CFileId> Identity(const std::string& path) override;

private:
    // Counts a call of step; true when this one is to fail.
    bool Fails(EFsStep step);

    CPosixFileSystem m_real;
    EFsStep m_step = EFsStep::OpenRead;
    int m_nth = 0;
    std::map<EFsStep, int> m_calls;
};
