// SPDX-License-Identifier: GPL-3.0-or-later
#include "PageCache.h"

#include <algorithm>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace storewriter {

namespace {

// Whether no page of the open file of `size` bytes is in the page cache.
bool NoPageCached(int fd, std::size_t size) {
    if (size == 0)
        return true;
    void* mapping = ::mmap(nullptr, size, PROT_READ, MAP_SHARED, fd, 0);
    if (mapping == MAP_FAILED)
        return false;
    const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    std::vector<unsigned char> resident((size + page - 1) / page);
    const bool known = ::mincore(mapping, size, resident.data()) == 0;
    ::munmap(mapping, size);
    return known && std::none_of(resident.begin(), resident.end(),
                                 [](unsigned char pageState) { return (pageState & 1) != 0; });
}

} // namespace

bool DropCachedPages(const std::filesystem::path& file) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat status {};
    const bool dropped = ::fstat(fd, &status) == 0 &&
                         ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED) == 0 &&
                         NoPageCached(fd, static_cast<std::size_t>(status.st_size));
    ::close(fd);
    return dropped;
}

} // namespace storewriter
