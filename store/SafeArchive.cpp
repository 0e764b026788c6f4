#include "SafeArchive.h"

#include <cerrno>
#include <unistd.h>
#include <vector>

namespace {

constexpr char kSeparator = '/';
constexpr std::size_t kCopyChunk = 64 * 1024;
constexpr int kTemporaryAttempts = 100;

std::string FileName(const std::string& path) {
    const std::size_t slash = path.find_last_of(kSeparator);
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string WithSeparator(const std::string& directory) {
    if (directory.empty() || directory.back() == kSeparator)
        return directory;
    return directory + kSeparator;
}

bool WriteAll(IFileSystem& fs, int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const long written = fs.Write(fd, data, size);
        if (written <= 0)
            return false;
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

bool CopyContents(IFileSystem& fs, int from, int to) {
    std::vector<char> buffer(kCopyChunk);
    for (;;) {
        const long got = fs.Read(from, buffer.data(), buffer.size());
        if (got < 0)
            return false;
        if (got == 0)
            return true;
        if (!WriteAll(fs, to, buffer.data(), static_cast<std::size_t>(got)))
            return false;
    }
}

// A new file beside the target: hidden and not a message file, so that no
// scan lists it while it is incomplete.
int CreateTemporary(IFileSystem& fs, const std::string& directory, const std::string& name,
                    std::string& temporary) {
    for (int attempt = 0; attempt < kTemporaryAttempts; ++attempt) {
        temporary = directory + "." + name + "." + std::to_string(::getpid()) + "-" +
                    std::to_string(attempt) + ".tmp";
        const int fd = fs.CreateNew(temporary);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

// A complete copy of source, flushed to the disk, under a temporary name in
// directory; nothing is left behind when it fails.
bool WriteTemporaryCopy(IFileSystem& fs, const std::string& source, const std::string& directory,
                        std::string& temporary) {
    const int in = fs.OpenRead(source);
    if (in < 0)
        return false;
    const int out = CreateTemporary(fs, directory, FileName(source), temporary);
    if (out < 0) {
        (void)fs.Close(in);
        return false;
    }
    bool copied = CopyContents(fs, in, out) && fs.Sync(out);
    copied = fs.Close(out) && copied;
    (void)fs.Close(in);
    if (!copied)
        (void)fs.Remove(temporary);
    return copied;
}

bool SyncDirectory(IFileSystem& fs, const std::string& directory) {
    const int fd = fs.OpenDirectory(directory);
    if (fd < 0)
        return false;
    const bool synced = fs.Sync(fd);
    return fs.Close(fd) && synced;
}

// Takes the archived copy back while the source still lies where it lay, so
// that the message stays in one place and Archive can be asked again.
void UndoCopy(IFileSystem& fs, const std::string& source, const CFileId& sourceId,
              const std::string& target) {
    if (fs.Identity(source) == sourceId)
        (void)fs.Remove(target);
}

} // namespace

std::string ArchiveTargetPath(const std::string& archiveDir, const std::string& source) {
    return WithSeparator(archiveDir) + FileName(source);
}

EArchiveOutcome ArchiveMessageFile(const std::string& source, const std::string& archiveDir,
                                   IFileSystem& fs) {
    const std::string directory = WithSeparator(archiveDir);
    const std::string target = ArchiveTargetPath(archiveDir, source);
    const std::optional<CFileId> sourceId = fs.Identity(source);
    if (!sourceId)
        return EArchiveOutcome::Failed;
    if (const std::optional<CFileId> targetId = fs.Identity(target))
        return targetId == sourceId ? EArchiveOutcome::AlreadyInArchive : EArchiveOutcome::Failed;

    std::string temporary;
    if (!WriteTemporaryCopy(fs, source, directory, temporary))
        return EArchiveOutcome::Failed;
    const bool named = fs.LinkNoReplace(temporary, target);
    // After a link the copy has two names, after a failure only this one.
    (void)fs.Remove(temporary);
    if (!named)
        return EArchiveOutcome::Failed;
    if (!SyncDirectory(fs, directory) || !fs.Remove(source)) {
        UndoCopy(fs, source, *sourceId, target);
        return EArchiveOutcome::Failed;
    }
    return EArchiveOutcome::Moved;
}
