// SPDX-License-Identifier: GPL-3.0-or-later
#include "MessageFile.h"

#include "MessageFileError.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Reads beyond the loaded bytes that are at least this long go straight into
// the caller's buffer instead of through the file's own.
constexpr std::size_t DIRECT_READ = 16 * 1024;
// The most one read asks for. The system gives at most about 2 GiB a call
// (Linux 0x7FFFF000 bytes), so a longer read comes back short before the
// end of the file: asked in steps of this size, a short step is the end.
constexpr std::size_t MOST_READ = std::size_t{1} << 30;

// Takes the errno value as an argument, read before the string building here can change it.
std::string SystemError(const char* doing, int error) {
    return std::string(doing) + ": " + std::strerror(error);
}

} // namespace

CMessageFile::CMessageFile(std::string path, CFilePlace place, std::span<char> firstRead)
    : m_strPath(std::move(path)), m_pData(firstRead.empty() ? m_first : firstRead.data()) {
    // Not blocking keeps a pipe or device given as a path from holding up the
    // open; for a regular file it changes nothing.
    constexpr int flags = O_RDONLY | O_CLOEXEC | O_NONBLOCK;
    // With an open directory only the name is looked up in it: the path "in/a" with a name offset
    // of 3 opens "a". The full path stays in m_strPath for the error texts.
    m_fd = place.m_nDirectory >= 0
               ? ::openat(place.m_nDirectory, m_strPath.c_str() + place.m_nNameOffset, flags)
               : ::open(m_strPath.c_str(), flags);
    if (m_fd < 0)
        throw CMessageFileError(m_strPath, SystemError("cannot be opened", errno));
    // A constructor that throws gets no destructor call, so the descriptor has to be closed here.
    try {
        m_nLoaded = ReadFromDisk(m_pData, 0, firstRead.empty() ? INITIAL_READ : firstRead.size());
    } catch (...) {
        ::close(m_fd);
        throw;
    }
}

const CFileStatus& CMessageFile::Status() const {
    if (!m_status) {
        struct stat status {};
        if (::fstat(m_fd, &status) != 0)
            throw CMessageFileError(m_strPath, SystemError("cannot be examined", errno));
        m_status = FileStatusOf(status);
    }
    return *m_status;
}

std::uint64_t CMessageFile::AskSize() const {
    // A file that grew since it was read holds at least what was read.
    m_nSize = std::max<std::uint64_t>(Status().m_nSize, m_nLoaded);
    m_bSizeKnown = true;
    return m_nSize;
}

CMessageFile::~CMessageFile() {
    if (m_fd >= 0)
        ::close(m_fd);
}

std::size_t CMessageFile::ReadFromDisk(char* into, std::uint64_t offset, std::size_t count) {
    std::size_t done = 0;
    while (done < count) {
        const std::size_t asked = std::min(count - done, MOST_READ);
        const ssize_t got = ::pread(m_fd, into + done, asked, static_cast<off_t>(offset + done));
        if (got < 0) {
            if (errno == EINTR)
                continue;
            throw CMessageFileError(m_strPath, SystemError("cannot be read", errno));
        }
        done += static_cast<std::size_t>(got);
        // Within what one call gives, a regular file delivers less only at
        // its end.
        if (static_cast<std::size_t>(got) < asked)
            break;
    }
    // A short read tells the size: of a whole file read at once, or of one
    // that shrank since its size was asked.
    if (done < count && (!m_bSizeKnown || m_nSize > offset + done)) {
        m_nSize = offset + done;
        m_bSizeKnown = true;
    }
    return done;
}

// Reports m_nPos as the place of the cut, so callers throw before they move it.
void CMessageFile::ThrowCut(std::uint64_t count, const char* what) const {
    throw CMessageFileError(m_strPath, "cut short in " + std::string(what) + ": " +
                                           std::to_string(count) + " bytes needed at offset " +
                                           std::to_string(m_nPos) + ", " +
                                           std::to_string(Remaining()) + " left");
}

void CMessageFile::SeekToBegin(std::uint64_t offset, const char* what) {
    // An offset within the loaded bytes passes without the size being asked. One equal to the size
    // is allowed too, and the next read then fails.
    if (offset > m_nLoaded && offset > Size())
        throw CMessageFileError(m_strPath, "cut short before " + std::string(what) + ": offset " +
                                               std::to_string(offset) + " is past the end of its " +
                                               std::to_string(Size()) + " bytes");
    m_nPos = offset;
}

void CMessageFile::SeekForward(std::uint64_t count, const char* what) {
    if (!IsThere(count))
        ThrowCut(count, what);
    m_nPos += count;
}

// Needs end to be above m_nLoaded, or the copy would overrun the new buffer. m_nLoaded may still
// stay below end when the file has shrunk.
void CMessageFile::LoadUpTo(std::uint64_t end) {
    auto more = std::make_unique_for_overwrite<char[]>(static_cast<std::size_t>(end));
    std::memcpy(more.get(), m_pData, m_nLoaded);
    // Only after the copy: m_pData may point into the old m_pMore, which this frees.
    m_pMore = std::move(more);
    m_pData = m_pMore.get();
    const std::size_t wanted = static_cast<std::size_t>(end) - m_nLoaded;
    m_nLoaded += ReadFromDisk(m_pData + m_nLoaded, m_nLoaded, wanted);
}

void CMessageFile::Preload(std::uint64_t end) {
    if (end <= m_nLoaded)
        return;
    // Keeps a length claimed by the file from allocating more than the file holds.
    end = std::min(end, Size());
    if (end > m_nLoaded)
        LoadUpTo(end);
}

void CMessageFile::LoadBeyond(std::uint64_t end, const char* what) {
    // At least doubles the loaded bytes where the file has them, so that many small reads cause
    // few copies. With 4096 loaded, an end of 4100 loads 8192 bytes of a 20000-byte file, but 5000
    // of a 5000-byte one.
    LoadUpTo(std::max<std::uint64_t>(end, std::min<std::uint64_t>(Size(), 2 * m_nLoaded)));
    if (end > m_nLoaded)
        ThrowCut(end - m_nPos, what);
}

void CMessageFile::Read(void* into, std::size_t count, const char* what) {
    if (!IsThere(count))
        ThrowCut(count, what);
    const std::uint64_t end = m_nPos + count;
    // Only the bytes not yet loaded count. With 4096 loaded and the position at 4000, a read of
    // 10000 lacks 9904 and goes through the buffer; one of 30000 lacks 29904 and goes straight.
    if (end <= m_nLoaded || end - std::max<std::uint64_t>(m_nPos, m_nLoaded) < DIRECT_READ) {
        std::memcpy(into, Take(count, what), count);
        return;
    }
    ReadStraight(into, count, what);
}

// Copies what is loaded and reads the rest from the disk into the caller's memory; the file's own
// buffer does not grow.
void CMessageFile::ReadStraight(void* into, std::size_t count, const char* what) {
    if (!IsThere(count))
        ThrowCut(count, what);
    const std::uint64_t end = m_nPos + count;
    char* out = static_cast<char*>(into);
    std::size_t fromBuffer = 0;
    if (m_nPos < m_nLoaded) {
        fromBuffer = static_cast<std::size_t>(std::min<std::uint64_t>(count, m_nLoaded - m_nPos));
        std::memcpy(out, m_pData + m_nPos, fromBuffer);
    }
    const std::size_t wanted = count - fromBuffer;
    // The position has not moved yet, but into may already be partly filled.
    if (ReadFromDisk(out + fromBuffer, m_nPos + fromBuffer, wanted) < wanted)
        ThrowCut(count, what);
    m_nPos = end;
}

std::unique_ptr<char[]> CMessageFile::ReadContent(std::uint32_t length, const char* what,
                                                  std::uint32_t most) {
    if (!IsThere(length))
        ThrowCut(length, what);
    const std::uint32_t read = std::min(length, most);
    std::unique_ptr<char[]> content;
    try {
        content = std::make_unique_for_overwrite<char[]>(std::size_t{read} + 1);
    } catch (const std::bad_alloc&) {
        // A file may claim any length up to 4 GiB: not having that much
        // memory makes it a file that cannot be read, not a failing program.
        throw CMessageFileError(m_strPath, "too large for the memory left: " + std::string(what) +
                                               " of " + std::to_string(read) + " bytes");
    }
    Read(content.get(), read, what);
    content[read] = '\0';
    SeekForward(length - read, what);
    return content;
}
