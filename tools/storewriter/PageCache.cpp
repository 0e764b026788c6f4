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

// What mincore tells of the pages of the open file's first `size` bytes:
// a byte a page, whose lowest bit is set for a page in the cache; empty when
// it cannot tell.
std::vector<unsigned char> ResidentPages(int fd, std::size_t size) {
    void* mapping = ::mmap(nullptr, size, PROT_READ, MAP_SHARED, fd, 0);
    if (mapping == MAP_FAILED)
        return {};
    const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    std::vector<unsigned char> resident((size + page - 1) / page);
    if (::mincore(mapping, size, resident.data()) != 0)
        resident.clear();
    ::munmap(mapping, size);
    return resident;
}

// Whether no page of the open file of `size` bytes is in the page cache.
bool NoPageCached(int fd, std::size_t size) {
    if (size == 0)
        return true;
    const std::vector<unsigned char> resident = ResidentPages(fd, size);
    return !resident.empty() &&
           std::none_of(resident.begin(), resident.end(),
                        [](unsigned char pageState) { return (pageState & 1) != 0; });
}

} // namespace

bool FirstPageCached(const std::filesystem::path& file) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const std::vector<unsigned char> resident = ResidentPages(fd, 1);
    ::close(fd);
    return !resident.empty() && (resident.front() & 1) != 0;
}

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
