// SPDX-License-Identifier: GPL-3.0-or-later
#include "ArchiveFigure.h"

#include "Expect.h"
#include "PosixFileSystem.h"
#include "SafeArchive.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr std::size_t MESSAGE_BYTES = 2048; // about a message file of the store

// Reads the status through an open descriptor. A file that cannot be opened ends in the same
// Expect as one without a status, so the status is dereferenced only when it is there.
CSeenFile Seen(IFileSystem& fs, const std::string& path) {
    const int fd = fs.OpenRead(path);
    const std::optional<CFileStatus> status = fd < 0 ? std::nullopt : fs.StatusOf(fd);
    Expect(status.has_value(), "archive figure: cannot look at " + path);
    (void)fs.Close(fd);
    return CSeenFile::Of(*status);
}

// A folder of message files and an empty archive directory beside it.
class CArchiveScene {
public:
    // Only settles the paths and the names, 00000.PLX to 00999.PLX; the files themselves come with
    // Prepare.
    explicit CArchiveScene(const fs::path& dir)
        : m_folder(dir / "basket.in"), m_archive(dir / "ARCHIVE") {
        for (int i = 0; i < ARCHIVE_FIGURE_FILES; ++i) {
            char name[16];
            std::snprintf(name, sizeof name, "%05d.PLX", i);
            m_names.emplace_back(name);
        }
    }

    // Makes the folder's files afresh and empties the archive.
    void Prepare() const {
        // A timed run leaves its files in the archive. Without this clearing, the next run would
        // find the names taken there, and link fails on a name that exists.
        fs::remove_all(m_folder);
        fs::remove_all(m_archive);
        fs::create_directories(m_folder);
        fs::create_directories(m_archive);
        const std::string bytes(MESSAGE_BYTES, 'm');
        // Each stream is a temporary that closes at the end of its statement, so the writing is
        // over before any clock starts.
        for (const std::string& name : m_names)
            std::ofstream(m_folder / name, std::ios::binary) << bytes;
    }

    [[nodiscard]] double TimeArchive() const {
        Prepare();
        CPosixFileSystem posix;
        // What the scan sees of each file, taken before the clock starts.
        std::vector<CSeenFile> seen;
        for (const std::string& name : m_names)
            seen.push_back(Seen(posix, (m_folder / name).string()));
        // Started before the archive directory object is made, so setting that up counts as part
        // of the measured work.
        const CStopwatch watch;
        const CArchiveDirectory archive(m_archive.string(), posix);
        for (std::size_t i = 0; i < m_names.size(); ++i) {
            const std::string& name = m_names[i];
            // seen and m_names run in step: entry i of both is the same file.
            const CArchiveResult result =
                ArchiveMessage((m_folder / name).string(), seen[i], archive, posix);
            Expect(result.m_outcome == EArchiveOutcome::Moved,
                   "archive figure: " + name + ": " + ArchiveFailureReason(result));
        }
        return watch.Milliseconds();
    }

    [[nodiscard]] double TimeLinkLoop() const {
        Prepare();
        const CStopwatch watch;
        for (const std::string& name : m_names) {
            const std::string from = (m_folder / name).string();
            const std::string to = (m_archive / name).string();
            // unlink runs only after link succeeded, so a file never loses its only name. Both
            // directories lie under one parent, as a hard link cannot cross file systems.
            Expect(::link(from.c_str(), to.c_str()) == 0 && ::unlink(from.c_str()) == 0,
                   "archive figure: the link loop failed on " + name);
        }
        return watch.Milliseconds();
    }

    void Remove() const {
        fs::remove_all(m_folder);
        fs::remove_all(m_archive);
    }

private:
    fs::path m_folder;
    fs::path m_archive;
    std::vector<std::string> m_names;
};

} // namespace

// The link loop is the baseline, so a Ratio() of 1.2 means that ArchiveMessage took 1.2 times as
// long as the bare system calls.
CPairedTimes MeasureArchive(const CBenchStore& store, int runs) {
    // Appended to the path as text, which makes a sibling: a store at "x/store" gets
    // "x/store-archive".
    const fs::path dir = store.Dir().string() + "-archive";
    const CArchiveScene scene(dir);
    const CPairedTimes times = RunAlternating(
        runs, [&] { return scene.TimeLinkLoop(); }, [&] { return scene.TimeArchive(); });
    // The scene's folders go first, because fs::remove deletes a directory only when it is empty.
    scene.Remove();
    fs::remove(dir);
    return times;
}
