// SPDX-License-Identifier: GPL-3.0-or-later
#include "ColdStore.h"

#include "StoreWriter.h"

#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <linux/magic.h>
#include <sys/vfs.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The kind of file system `dir` lies on, as a reader knows it.
std::string FileSystemOf(const fs::path& dir) {
    struct statfs status {};
    if (::statfs(dir.c_str(), &status) != 0)
        return "a file system that cannot be asked";
    switch (status.f_type) {
    case TMPFS_MAGIC:
        return "tmpfs, which holds its files in memory alone";
    case OVERLAYFS_SUPER_MAGIC:
        return "an overlay, whose files may lie on tmpfs";
    default:
        char type[32];
        std::snprintf(type, sizeof type, "0x%lx", static_cast<unsigned long>(status.f_type));
        return std::string("a file system of type ") + type;
    }
}

} // namespace

CColdStore::CColdStore(const CBenchStore& store) : m_store(store) {}

bool CColdStore::Drop() {
    // Pages not yet written out stay in the cache: a store just generated
    // is written out first.
    if (const int fd = ::open(m_store.ArchiveDir().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        fd >= 0) {
        (void)::syncfs(fd);
        ::close(fd);
    }
    std::size_t files = 0;
    std::vector<fs::path> kept;
    for (const std::string& dir : {m_store.ArchiveDir(), m_store.FileCabinetDir()}) {
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(dir)) {
            if (!entry.is_regular_file())
                continue;
            ++files;
            if (!storewriter::DropCachedPages(entry.path()))
                kept.push_back(entry.path());
        }
    }
    // A page just read on another processor may wait in that processor's
    // batch for the page lists and is let go a moment later: a few files
    // are asked again before the store counts as not cold.
    for (int round = 0; round < 5 && !kept.empty(); ++round) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        std::erase_if(kept,
                      [](const fs::path& file) { return storewriter::DropCachedPages(file); });
    }
    if (!kept.empty() && Cold())
        m_strWhy = "not measured: " + std::to_string(kept.size()) + " of " + std::to_string(files) +
                   " message files kept pages in the page cache after POSIX_FADV_DONTNEED (the "
                   "store lies on " +
                   FileSystemOf(m_store.ArchiveDir()) +
                   "); a store on a disk's file system, such as ext4, can be made cold";
    return kept.empty();
}

std::optional<CPairedTimes> RunAlternatingCold(CColdStore& store, int runs,
                                               const std::function<double()>& baseline,
                                               const std::function<double()>& measured) {
    const auto cold = [&store](const std::function<double()>& side) {
        return [&store, &side] {
            (void)store.Drop();
            return side();
        };
    };
    const CPairedTimes times = RunAlternating(runs, cold(baseline), cold(measured));
    if (!store.Cold())
        return std::nullopt;
    return times;
}
