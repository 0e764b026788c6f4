#include "MessageFile.h"

#include "MessageFileError.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Reads beyond the loaded bytes that are at least this long go straight into
// the caller's buffer instead of through the file's own.
constexpr std::size_t DIRECT_READ = 16 * 1024;

std::string SystemError(const char* doing, int error) {
    return std::string(doing) + ": " + std::strerror(error);
}

} // namespace

CMessageFile::CMessageFile(std::string path) : m_strPath(std::move(path)) {
    m_fd = ::open(m_strPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (m_fd < 0)
        throw CMessageFileError(m_strPath, SystemError("cannot be opened", errno));
    struct stat status {};
    if (::fstat(m_fd, &status) != 0) {
        const int error = errno;
        ::close(m_fd);
        throw CMessageFileError(m_strPath, SystemError("cannot be examined", error));
    }
    if (!S_ISREG(status.st_mode)) {
        ::close(m_fd);
        throw CMessageFileError(m_strPath, "is not a regular file");
    }
    m_nSize = static_cast<std::uint64_t>(status.st_size);
    try {
        m_buffer.resize(static_cast<std::size_t>(std::min<std::uint64_t>(m_nSize, INITIAL_READ)));
        m_buffer.resize(ReadFromDisk(m_buffer.data(), 0, m_buffer.size()));
    } catch (...) {
        ::close(m_fd);
        throw;
    }
}

CMessageFile::~CMessageFile() {
    if (m_fd >= 0)
        ::close(m_fd);
}

std::size_t CMessageFile::ReadFromDisk(char* into, std::uint64_t offset, std::size_t count) {
    std::size_t done = 0;
    while (done < count) {
        const ssize_t got =
            ::pread(m_fd, into + done, count - done, static_cast<off_t>(offset + done));
        if (got < 0) {
            if (errno == EINTR)
                continue;
            throw CMessageFileError(m_strPath, SystemError("cannot be read", errno));
        }
        if (got == 0) {
            // The file shrank since it was opened: its end is where reading ended.
            m_nSize = offset + done;
            break;
        }
        done += static_cast<std::size_t>(got);
    }
    return done;
}

void CMessageFile::ThrowCut(std::uint64_t count, const char* what) const {
    throw CMessageFileError(m_strPath, "cut short in " + std::string(what) + ": " +
                                           std::to_string(count) + " bytes needed at offset " +
                                           std::to_string(m_nPos) + ", " +
                                           std::to_string(Remaining()) + " left");
}

void CMessageFile::SeekToBegin(std::uint64_t offset, const char* what) {
    if (offset > m_nSize)
        throw CMessageFileError(m_strPath, "cut short before " + std::string(what) + ": offset " +
                                               std::to_string(offset) + " is past the end of its " +
                                               std::to_string(m_nSize) + " bytes");
    m_nPos = offset;
}

void CMessageFile::SeekForward(std::uint64_t count, const char* what) {
    if (count > Remaining())
        ThrowCut(count, what);
    m_nPos += count;
}

void CMessageFile::EnsureLoaded(std::uint64_t end, const char* what) {
    if (end <= m_buffer.size())
        return;
    const std::uint64_t want =
        std::max<std::uint64_t>(end, std::min<std::uint64_t>(m_nSize, 2 * m_buffer.size()));
    const std::size_t held = m_buffer.size();
    m_buffer.resize(static_cast<std::size_t>(want));
    m_buffer.resize(held + ReadFromDisk(m_buffer.data() + held, held, m_buffer.size() - held));
    if (end > m_buffer.size())
        ThrowCut(end - m_nPos, what);
}

void CMessageFile::Preload(std::uint64_t end) {
    end = std::min(end, m_nSize);
    if (end <= m_buffer.size())
        return;
    const std::size_t held = m_buffer.size();
    m_buffer.resize(static_cast<std::size_t>(end));
    m_buffer.resize(held + ReadFromDisk(m_buffer.data() + held, held, m_buffer.size() - held));
}

void CMessageFile::Read(void* into, std::size_t count, const char* what) {
    if (count > Remaining())
        ThrowCut(count, what);
    if (count == 0)
        return;
    char* out = static_cast<char*>(into);
    const std::uint64_t end = m_nPos + count;
    if (end > m_buffer.size() &&
        end - std::max<std::uint64_t>(m_nPos, m_buffer.size()) >= DIRECT_READ) {
        std::size_t fromBuffer = 0;
        if (m_nPos < m_buffer.size()) {
            fromBuffer = static_cast<std::size_t>(m_buffer.size() - m_nPos);
            std::memcpy(out, m_buffer.data() + m_nPos, fromBuffer);
        }
        const std::size_t wanted = count - fromBuffer;
        if (ReadFromDisk(out + fromBuffer, m_nPos + fromBuffer, wanted) < wanted)
            ThrowCut(count, what);
    } else {
        EnsureLoaded(end, what);
        std::memcpy(out, m_buffer.data() + m_nPos, count);
    }
    m_nPos = end;
}

std::uint8_t CMessageFile::ReadByte(const char* what) {
    std::uint8_t value = 0;
    Read(&value, 1, what);
    return value;
}

std::uint16_t CMessageFile::ReadWord(const char* what) {
    std::uint8_t bytes[2];
    Read(bytes, sizeof bytes, what);
    return static_cast<std::uint16_t>(bytes[0] | bytes[1] << 8);
}

std::uint32_t CMessageFile::ReadLong(const char* what) {
    std::uint8_t bytes[4];
    Read(bytes, sizeof bytes, what);
    return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
           static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

std::unique_ptr<char[]> CMessageFile::ReadContent(std::uint32_t length, const char* what) {
    if (length > Remaining())
        ThrowCut(length, what);
    auto content = std::make_unique_for_overwrite<char[]>(std::size_t{length} + 1);
    Read(content.get(), length, what);
    content[length] = '\0';
    return content;
}
