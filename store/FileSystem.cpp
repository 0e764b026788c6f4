// SPDX-License-Identifier: GPL-3.0-or-later
#include "FileSystem.h"

#include <sys/stat.h>

// Tell a file's type from the type bits of its mode.
bool CFileStatus::IsSymbolicLink() const {
    return S_ISLNK(m_nMode);
}

bool CFileStatus::IsRegularFile() const {
    return S_ISREG(m_nMode);
}
