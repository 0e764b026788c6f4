#include "FileSystem.h"

#include <sys/stat.h>

bool CFileStatus::IsSymbolicLink() const {
    return S_ISLNK(mode);
}

bool CFileStatus::IsRegularFile() const {
    return S_ISREG(mode);
}
