// SPDX-License-Identifier: GPL-3.0-or-later
#include "FileSystem.h"

#include <sys/stat.h>

// Turns the system's stat result into the program's own status type, and reduces that to the few
// values by which a file seen earlier is known again as unchanged.
CFileStatus FileStatusOf(const struct stat& status) {
    CFileStatus result;
    result.m_id = {static_cast<std::uint64_t>(status.st_dev),
                   static_cast<std::uint64_t>(status.st_ino)};
    result.m_nSize = static_cast<std::uint64_t>(status.st_size);
    result.m_accessed = {status.st_atim.tv_sec, status.st_atim.tv_nsec};
    result.m_modified = {status.st_mtim.tv_sec, status.st_mtim.tv_nsec};
    result.m_nMode = status.st_mode;
    result.m_nOwner = status.st_uid;
    result.m_nGroup = status.st_gid;
    result.m_nLinks = static_cast<std::uint64_t>(status.st_nlink);
    return result;
}

bool CFileStatus::IsSymbolicLink() const {
    return S_ISLNK(m_nMode);
}

bool CFileStatus::IsRegularFile() const {
    return S_ISREG(m_nMode);
}

CSeenFile CSeenFile::Of(const CFileStatus& status) {
    constexpr std::int64_t NANOSECONDS = 1000000000;
    // Both parts become one number: 2 seconds and 5 nanoseconds give 2000000005.
    return {status.m_id, status.m_nSize,
            status.m_modified.m_nSeconds * NANOSECONDS + status.m_modified.m_nNanoseconds};
}

bool CSeenFile::Matches(const CFileStatus& status) const {
    // Without the first test, a record of nothing seen would match a status that is all zero.
    return m_id != CFileId{} && Of(status) == *this;
}
