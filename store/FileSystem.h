// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

struct stat;

// Which file a path names: the same device and inode are the same file,
// however the path is spelled.
struct CFileId {
    std::uint64_t m_nDevice = 0;
    std::uint64_t m_nInode = 0;

    friend bool operator==(const CFileId&, const CFileId&) = default;
};

// A point in time as the file system keeps it.
struct CFileTime {
    std::int64_t m_nSeconds = 0;
    long m_nNanoseconds = 0;

    friend bool operator==(const CFileTime&, const CFileTime&) = default;
};

// What the file system knows of one file, as far as a move must keep it.
struct CFileStatus {
    CFileId m_id;
    std::uint64_t m_nSize = 0;
    CFileTime m_accessed;
    CFileTime m_modified;
    std::uint32_t m_nMode = 0; // the type and the permission bits, as st_mode
    std::uint32_t m_nOwner = 0;
    std::uint32_t m_nGroup = 0;
    std::uint64_t m_nLinks = 0;

    [[nodiscard]] bool IsSymbolicLink() const;
    [[nodiscard]] bool IsRegularFile() const;
    // The same file with the same size and modification time: nothing has
    // been written to it or put in its place.
    [[nodiscard]] bool SameUnchangedFile(const CFileStatus& other) const {
        return m_id == other.m_id && m_nSize == other.m_nSize && m_modified == other.m_modified;
    }
};

// The status as the system's stat call gives it.
[[nodiscard]] CFileStatus FileStatusOf(const struct stat& status);

// What Delete and Archive compare a message file with, the file its name
// led to: which file it was, its size and its modification time (in
// nanoseconds since 1970). All zero when nothing was seen, which no file
// matches.
struct CSeenFile {
    CFileId m_id;
    std::uint64_t m_nSize = 0;
    std::int64_t m_nModified = 0;

    [[nodiscard]] static CSeenFile Of(const CFileStatus& status);
    // Still the file that was seen, unchanged since.
    [[nodiscard]] bool Matches(const CFileStatus& status) const;
    friend bool operator==(const CSeenFile&, const CSeenFile&) = default;
};

// The file operations that change the mail store, behind one seam so that a
// test can make any step fail. Descriptors are POSIX ones. A call that fails
// answers -1, false or nothing and leaves errno set. The calls that take a
// directory descriptor dir work on name in that directory, as the *at calls
// of the system do; WORKING_DIRECTORY makes name a path of its own.
class IFileSystem {
public:
    static constexpr int WORKING_DIRECTORY = -100; // AT_FDCWD

    virtual ~IFileSystem() = default;

    // An existing file (a symbolic link is followed), opened for reading
    // without waiting: a FIFO or a device put in a message file's place
    // never blocks the program.
    [[nodiscard]] virtual int OpenRead(const std::string& path) = 0;
    // A new file in dir, opened for writing with the permission bits mode
    // (less the umask) from the start; fails (errno EEXIST) when the name is
    // taken, a symbolic link included, so that nothing is ever truncated.
    [[nodiscard]] virtual int CreateNew(int dir, const std::string& name, std::uint32_t mode) = 0;
    // A directory (a symbolic link to one is followed), opened so that the
    // calls above can work in it and it can be flushed.
    [[nodiscard]] virtual int OpenDirectory(const std::string& path) = 0;
    // At most size bytes; 0 at the end of the file.
    [[nodiscard]] virtual long Read(int fd, char* buffer, std::size_t size) = 0;
    // At most size bytes; fewer when the file cannot take them all.
    [[nodiscard]] virtual long Write(int fd, const char* data, std::size_t size) = 0;
    // Flushes the file's data and its metadata to the disk.
    [[nodiscard]] virtual bool Sync(int fd) = 0;
    [[nodiscard]] virtual bool Close(int fd) = 0;
    // Gives the file from in dir the name to in dir, which must not exist
    // yet: an existing file of that name is never replaced. from may keep
    // its name.
    [[nodiscard]] virtual bool LinkNoReplace(int dir, const std::string& from,
                                             const std::string& to) = 0;
    // A second name to in dir for the file at the path from (a symbolic link
    // itself, not its target), never replacing an existing file; from keeps
    // its name. Fails with EXDEV across file systems, and with EPERM,
    // EOPNOTSUPP or EMLINK where the file system cannot give the file
    // another name.
    [[nodiscard]] virtual bool Link(const std::string& from, int dir, const std::string& to) = 0;
    [[nodiscard]] virtual bool Remove(int dir, const std::string& name) = 0;
    [[nodiscard]] bool Remove(const std::string& path) { return Remove(WORKING_DIRECTORY, path); }
    // The file the path names (a symbolic link is followed), or nothing when
    // there is none.
    [[nodiscard]] virtual std::optional<CFileId> Identity(const std::string& path) = 0;
    // The file name in dir names itself: a symbolic link is not followed.
    [[nodiscard]] virtual std::optional<CFileStatus> Status(int dir, const std::string& name) = 0;
    [[nodiscard]] std::optional<CFileStatus> Status(const std::string& path) {
        return Status(WORKING_DIRECTORY, path);
    }
    // The open file's status.
    [[nodiscard]] virtual std::optional<CFileStatus> StatusOf(int fd) = 0;
    // Gives the open file the permission bits and the access and
    // modification times of status, and its owner and group too where the
    // program may set them (run as root). fd must be open for writing.
    [[nodiscard]] virtual bool ApplyAttributes(int fd, const CFileStatus& status) = 0;
};
