#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

// Which file a path names: the same device and inode are the same file,
// however the path is spelled.
struct CFileId {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;

    friend bool operator==(const CFileId&, const CFileId&) = default;
};

// The file operations that change the mail store, behind one seam so that a
// test can make any step fail. Descriptors are POSIX ones. A call that fails
// answers -1 or false and leaves errno set.
class IFileSystem {
public:
    virtual ~IFileSystem() = default;

    // An existing file, opened for reading.
    [[nodiscard]] virtual int OpenRead(const std::string& path) = 0;
    // A new file, opened for writing; fails (errno EEXIST) when the name is
    // taken, so that nothing is ever truncated.
    [[nodiscard]] virtual int CreateNew(const std::string& path) = 0;
    // A directory, opened so that it can be flushed.
    [[nodiscard]] virtual int OpenDirectory(const std::string& path) = 0;
    // At most size bytes; 0 at the end of the file.
    [[nodiscard]] virtual long Read(int fd, char* buffer, std::size_t size) = 0;
    // At most size bytes; fewer when the file cannot take them all.
    [[nodiscard]] virtual long Write(int fd, const char* data, std::size_t size) = 0;
    // Flushes the file's data and its metadata to the disk.
    [[nodiscard]] virtual bool Sync(int fd) = 0;
    [[nodiscard]] virtual bool Close(int fd) = 0;
    // Gives the file at from the name to, which must not exist yet: an
    // existing file of that name is never replaced. from may keep its name.
    [[nodiscard]] virtual bool LinkNoReplace(const std::string& from, const std::string& to) = 0;
    [[nodiscard]] virtual bool Remove(const std::string& path) = 0;
    // The file the path names, or nothing when there is none.
    [[nodiscard]] virtual std::optional<CFileId> Identity(const std::string& path) = 0;
};
