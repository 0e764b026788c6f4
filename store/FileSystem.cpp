// SPDX-License-Identifier: GPL-3.0-or-later
#include "FileSystem.h"

#include <sys/stat.h>

bool CFileStatus::IsSymbolicLink() const {
    return S_ISLNK(m_nMode);
}

bool CFileStatus::IsRegularFile() const {
    return S_ISREG(m_nMode);
}

CSeenFile CSeenFile::Of(const CFileStatus& status) {
    constexpr std::int64_t NANOSECONDS = 1000000000;
    return {status.m_id, status.m_nSize,
            status.m_modified.m_nSeconds * NANOSECONDS + status.m_modified.m_nNanoseconds};
}

bool CSeenFile::Matches(const CFileStatus& status) const {
    return m_id != CFileId{} && Of(status) == *this;
}
