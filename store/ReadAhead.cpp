// SPDX-License-Identifier: GPL-3.0-or-later
#include "ReadAhead.h"

#include "DirectoryHandle.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <linux/fiemap.h>
#include <linux/fs.h>
#include <new>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {

// Opened as the readers open a message file: a pipe or a device given a
// message's name does not hold the hints up.
constexpr int OPEN_FLAGS = O_RDONLY | O_CLOEXEC | O_NONBLOCK;

// Where the file's first block lies on its device; 0 where the file system
// does not tell (or the file holds no block yet).
std::uint64_t FirstBlock(int fd) {
    // The request with room for the one extent asked for after it.
    alignas(fiemap) std::array<std::byte, sizeof(fiemap) + sizeof(fiemap_extent)> buffer{};
    auto* map = new (buffer.data()) fiemap{};
    map->fm_length = FIEMAP_MAX_OFFSET;
    map->fm_extent_count = 1;
    if (::ioctl(fd, FS_IOC_FIEMAP, map) != 0 || map->fm_mapped_extents == 0)
        return 0;
    return map->fm_extents[0].fe_physical;
}

struct CPlaced {
    std::uint64_t m_nBlock = 0;
    std::size_t m_nName = 0;
};

} // namespace

CReadAhead::CReadAhead(std::size_t bytes) : m_nBytes(bytes), m_thread([this] { Run(); }) {}

CReadAhead::~CReadAhead() {
    {
        const std::lock_guard lock(m_mutex);
        m_bStop = true;
    }
    m_changed.notify_all();
    m_thread.join();
}

void CReadAhead::Give(const CStoreDirectory& directory, std::size_t first) {
    CGiven given{directory.m_strPath, {}};
    given.m_names.reserve(directory.m_names.size() - std::min(first, directory.m_names.size()));
    for (std::size_t i = first; i < directory.m_names.size(); ++i) {
        // A name listed as something else than a plain file is not opened
        // here: the readers find out what it is.
        const bool plain = directory.m_inodes.empty() || directory.ListedFile(i).m_nInode != 0;
        given.m_names.push_back(plain ? directory.m_names[i] : std::string());
    }
    {
        const std::lock_guard lock(m_mutex);
        m_given.push_back(std::move(given));
    }
    m_changed.notify_all();
}

void CReadAhead::Handed(std::size_t count) {
    // Sequentially consistent, as the hints' store and load below: each side
    // stores, then loads what the other stores, and with weaker orders
    // both could load the old values, the scan not waking hints that went
    // on to wait.
    m_nHanded.store(count);
    if (count >= m_nWaitingFor.load()) {
        // Under the lock, so that the wake cannot fall between the hints'
        // test and their wait.
        const std::lock_guard lock(m_mutex);
        m_changed.notify_all();
    }
}

bool CReadAhead::WaitForReaders(std::size_t position) {
    // A chunk is placed once the readers are within a chunk of its start,
    // so that it is in the cache by the time they reach it.
    const std::size_t needed = position > CHUNK ? position - CHUNK : 0;
    std::unique_lock lock(m_mutex);
    m_nWaitingFor.store(needed);
    m_changed.wait(lock, [&] { return m_bStop || m_nHanded.load() >= needed; });
    m_nWaitingFor.store(SIZE_MAX, std::memory_order_relaxed);
    return !m_bStop;
}

void CReadAhead::Run() {
    std::size_t position = 0; // of the next file to hint, among those given
    for (;;) {
        CGiven given;
        {
            std::unique_lock lock(m_mutex);
            m_changed.wait(lock, [this] { return m_bStop || !m_given.empty(); });
            if (m_bStop)
                return;
            given = std::move(m_given.front());
            m_given.pop_front();
        }
        for (std::size_t first = 0; first < given.m_names.size(); first += CHUNK) {
            if (!WaitForReaders(position))
                return;
            const std::size_t count = std::min(CHUNK, given.m_names.size() - first);
            HintChunk(given, first, count);
            position += count;
        }
    }
}

void CReadAhead::HintChunk(const CGiven& given, std::size_t first, std::size_t count) {
    const CDirectoryHandle handle(given.m_strPath);
    const int directory = handle.Fd();
    if (directory < 0)
        return; // the readers tell what became of the directory
    std::vector<CPlaced> chunk;
    chunk.reserve(count);
    for (std::size_t i = first; i < first + count && !m_bStop; ++i) {
        const std::string& name = given.m_names[i];
        if (name.empty())
            continue;
        const int fd = ::openat(directory, name.c_str(), OPEN_FLAGS);
        if (fd < 0)
            continue;
        chunk.push_back({FirstBlock(fd), i});
        ::close(fd);
    }
    // Stable: files the system could not place keep their listing order.
    std::stable_sort(chunk.begin(), chunk.end(),
                     [](const CPlaced& a, const CPlaced& b) { return a.m_nBlock < b.m_nBlock; });
    // Opened again rather than held: a chunk's files open at once would
    // pass the 1,024 descriptors a process is usually allowed.
    for (const CPlaced& placed : chunk) {
        if (m_bStop)
            return;
        const int fd = ::openat(directory, given.m_names[placed.m_nName].c_str(), OPEN_FLAGS);
        if (fd < 0)
            continue;
        (void)::posix_fadvise(fd, 0, static_cast<off_t>(m_nBytes), POSIX_FADV_WILLNEED);
        ::close(fd);
    }
}
