// SPDX-License-Identifier: GPL-3.0-or-later
#include "Baseline.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <functional>
#include <optional>
#include <strings.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// The length is tested before the suffix is compared, as `name + length - 4` would otherwise point
// before the start of a short name. A bare ".plx" is no message; "00001.PLX" is one, since case
// does not matter.
bool IsMessageName(const char* name) {
    const std::size_t length = std::strlen(name);
    return name[0] != '.' && length > 4 && ::strcasecmp(name + length - 4, ".plx") == 0;
}

// The sorted names in `dir` of regular files (wantDirectories false) or of
// subdirectories, hidden names left out.
std::vector<std::string> ListSorted(const std::string& dir, bool wantDirectories) {
    std::vector<std::string> names;
    DIR* stream = ::opendir(dir.c_str());
    // A directory that cannot be opened counts as empty, so a store without one of the folders can
    // still be read.
    if (!stream)
        return names;
    while (const dirent* entry = ::readdir(stream)) {
        bool isDirectory = entry->d_type == DT_DIR;
        bool isRegular = entry->d_type == DT_REG;
        // The type normally comes with the directory entry and costs no further call; `stat` is
        // needed only on file systems that leave it unknown. A symbolic link reported as such is
        // neither kind and is left out.
        if (entry->d_type == DT_UNKNOWN) {
            struct stat status {};
            if (::stat((dir + entry->d_name).c_str(), &status) != 0)
                continue;
            isDirectory = S_ISDIR(status.st_mode);
            isRegular = S_ISREG(status.st_mode);
        }
        if (wantDirectories ? isDirectory && entry->d_name[0] != '.'
                            : isRegular && IsMessageName(entry->d_name))
            names.emplace_back(entry->d_name);
    }
    ::closedir(stream);
    // readdir promises no order; sorting makes every run read the files in the same one.
    std::sort(names.begin(), names.end());
    return names;
}

// Calls `read` with every message file's path, in the scan's order of
// directories.
void ForEachMessageFile(const std::string& fileCabinetDir, const std::string& archiveDir,
                        const std::function<void(const std::string&)>& read) {
    // Paths are built by plain joining, here and in ListSorted, so both directories passed in must
    // end in a slash.
    std::vector<std::string> dirs = {archiveDir, fileCabinetDir + "basket.in/",
                                     fileCabinetDir + "basket.out/"};
    const std::string cabinet = fileCabinetDir + "cabinet/";
    for (const std::string& folder : ListSorted(cabinet, true))
        dirs.push_back(cabinet + folder + "/");
    for (const std::string& dir : dirs) {
        // A directory is listed just before its files are handed to `read`, not all directories up
        // front.
        for (const std::string& name : ListSorted(dir, false))
            read(dir + name);
    }
}

// The reading of one file, into a buffer each thread keeps; gives the bytes
// read, or nothing when the file cannot be opened.
using CFileRead =
    std::function<std::optional<std::uint64_t>(const std::string&, std::vector<char>&)>;

// Makes a single read of at most the buffer's size, and the buffer never grows. With 4096 bytes, a
// file of 1000 gives 1000 and one of 9000 gives 4096. A read that fails after a successful open
// gives 0, so the file still counts.
std::optional<std::uint64_t> ReadHead(const std::string& path, std::vector<char>& buffer) {
    const int fd = ::open(path.c_str(), O_RDONLY);
    if (fd < 0)
        return std::nullopt;
    const ssize_t n = ::read(fd, buffer.data(), buffer.size());
    ::close(fd);
    return n > 0 ? static_cast<std::uint64_t>(n) : 0;
}

std::optional<std::uint64_t> ReadWhole(const std::string& path, std::vector<char>& buffer) {
    const int fd = ::open(path.c_str(), O_RDONLY);
    if (fd < 0)
        return std::nullopt;
    struct stat status {};
    // One byte more than the file, so that the read at its end gets 0.
    if (::fstat(fd, &status) == 0 && static_cast<std::size_t>(status.st_size) >= buffer.size())
        buffer.resize(static_cast<std::size_t>(status.st_size) + 1);
    // For a file of 5000 bytes the buffer is grown to at least 5001: the first read can take all
    // 5000, and the next still has room and gets 0, the end. An empty file also gets a buffer of
    // one byte. The buffer keeps its size for the files that follow.
    std::size_t total = 0;
    for (;;) {
        const ssize_t n = ::read(fd, buffer.data() + total, buffer.size() - total);
        // An error ends the loop as the end of the file does; the bytes read until then are
        // counted.
        if (n <= 0)
            break;
        total += static_cast<std::size_t>(n);
        // Reached when the file holds more than fstat told. Without new room the next read would
        // ask for 0 bytes, get 0 and look like the end of the file.
        if (total == buffer.size())
            buffer.resize(buffer.size() * 2 + 4096);
    }
    ::close(fd);
    return total;
}

CBaselineResult ReadOneByOne(const std::string& fileCabinetDir, const std::string& archiveDir,
                             std::size_t bufferBytes, const CFileRead& read) {
    CBaselineResult result;
    // One buffer serves all files, so that memory is not allocated anew for each.
    std::vector<char> buffer(bufferBytes);
    ForEachMessageFile(fileCabinetDir, archiveDir, [&](const std::string& path) {
        // A file that cannot be opened adds to neither count.
        if (const auto bytes = read(path, buffer)) {
            ++result.files;
            result.bytes += *bytes;
        }
    });
    return result;
}

CBaselineResult ReadInParallel(const std::string& fileCabinetDir, const std::string& archiveDir,
                               std::size_t bufferBytes, unsigned threads, const CFileRead& read) {
    std::vector<std::string> paths;
    // The list is complete before any thread starts and does not change afterwards, so the workers
    // read it without a lock.
    ForEachMessageFile(fileCabinetDir, archiveDir,
                       [&](const std::string& path) { paths.push_back(path); });
    std::atomic<std::size_t> next{0};
    std::atomic<std::size_t> files{0};
    std::atomic<std::uint64_t> bytes{0};
    std::vector<std::thread> workers;
    for (unsigned i = 0; i < threads; ++i) {
        workers.emplace_back([&] {
            // Each worker needs a buffer of its own, as the reading functions write into it and
            // ReadWhole may resize it.
            std::vector<char> buffer(bufferBytes);
            // The atomic increment gives each index to one worker only. With three paths and two
            // workers, 0, 1 and 2 are read, and 3 and 4 end the two loops.
            for (std::size_t n = next++; n < paths.size(); n = next++) {
                if (const auto got = read(paths[n], buffer)) {
                    ++files;
                    bytes += *got;
                }
            }
        });
    }
    // The workers use this function's locals by reference, so they must all have ended before the
    // totals are taken and the function returns.
    for (auto& worker : workers)
        worker.join();
    return {files.load(), bytes.load()};
}

} // namespace

CBaselineResult ReadFileHeads(const std::string& fileCabinetDir, const std::string& archiveDir,
                              std::size_t headBytes) {
    // The buffer's size is what limits each read to `headBytes`.
    return ReadOneByOne(fileCabinetDir, archiveDir, headBytes, ReadHead);
}

CBaselineResult ReadWholeFiles(const std::string& fileCabinetDir, const std::string& archiveDir) {
    // The buffer may start empty because ReadWhole sizes it to each file; ReadHead would read
    // nothing into it.
    return ReadOneByOne(fileCabinetDir, archiveDir, 0, ReadWhole);
}

CBaselineResult ReadFileHeadsInParallel(const std::string& fileCabinetDir,
                                        const std::string& archiveDir, std::size_t headBytes,
                                        unsigned threads) {
    return ReadInParallel(fileCabinetDir, archiveDir, headBytes, threads, ReadHead);
}

CBaselineResult ReadWholeFilesInParallel(const std::string& fileCabinetDir,
                                         const std::string& archiveDir, unsigned threads) {
    return ReadInParallel(fileCabinetDir, archiveDir, 0, threads, ReadWhole);
}
