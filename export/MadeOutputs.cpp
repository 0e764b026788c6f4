// SPDX-License-Identifier: GPL-3.0-or-later
#include "MadeOutputs.h"

#include "MessageWriter.h"
#include "TemporaryFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Reads errno, so it must be called before another system call can overwrite the failure it is to
// tell.
std::string Reason() {
    return std::strerror(errno);
}

// Whether one of the paths is the other or lies within it.
bool OnOnePath(const std::string& a, const std::string& b) {
    const std::string& shorter = a.size() < b.size() ? a : b;
    const std::string& longer = a.size() < b.size() ? b : a;
    // The character after the shared part must be a slash: "a/b" and "a/b/c" are on one path,
    // "a/b" and "a/bc" are not.
    return longer.compare(0, shorter.size(), shorter) == 0 &&
           (longer.size() == shorter.size() || longer[shorter.size()] == '/');
}

} // namespace

// The entry holds the directory that contains the new one, since both its mode and its removal go
// by name within that parent.
void CMadeOutputs::AddDirectory(const COutputDirectory& directory, const std::string& name) {
    m_made.push_back({directory, name, directory.Shown(name), true, {}, false, ANY_MODE});
}

void CMadeOutputs::AddRoot(const COutputDirectory& root, const std::string& path) {
    m_root = root;
    m_strRoot = path;
}

void CMadeOutputs::Place(CTemporaryFile& file, const COutputDirectory& into,
                         const std::string& name, const std::string& shown) {
    // Recorded before anything on disk changes, then updated after each step: if moving aside or
    // placing throws, the entry tells TakeBack exactly how far this got.
    CMade& made = m_made.emplace_back(CMade{into, name, shown, false, {}, false, 0});
    if (into.CheckReplaceable(name))
        made.m_strAside = into.MoveAside(name);
    file.PlaceNew(into, name, shown);
    made.m_bPlaced = true;
}

void CMadeOutputs::NoteHeld(const std::string& path, mode_t mode) {
    mode_t& seen = m_held.try_emplace(path, ANY_MODE).first->second;
    // True when the bits left in seen are all in mode too. With seen 0640, a mode of 0600 goes on
    // and leaves 0600; a later 0644 then returns here.
    if ((seen & ~mode) == 0)
        return; // nothing more to take away
    seen &= mode;
    m_nRootMode &= mode;
    // Narrows the made directories on either side of the path: those that contain it and those
    // that lie within it.
    for (CMade& made : m_made) {
        if (made.m_bIsDirectory && OnOnePath(made.m_strShown, path))
            made.m_nMode &= mode;
    }
}

// Going backwards reaches what was put into a directory before the directory itself, which removal
// needs, as only an empty directory can be removed.
template <typename Do> void CMadeOutputs::EachLastFirst(const Do& what) {
    for (auto made = m_made.rbegin(); made != m_made.rend(); ++made) {
        what(*made);
        // A directory let go of is opened again to be worked in, and let go
        // again after its last entry, so that no more are open than while
        // the run wrote.
        const auto next = std::next(made);
        if (next == m_made.rend() || !next->m_directory.SameAs(made->m_directory))
            made->m_directory.Close();
    }
}

void CMadeOutputs::Keep() {
    // Modes come first because this pass can throw: the files moved aside and the list are then
    // still whole, and RemoveAll can put everything back.
    EachLastFirst([](const CMade& made) {
        if (made.m_bIsDirectory && ::fchmodat(made.m_directory.Fd(), made.m_strName.c_str(),
                                              ExportedDirectoryMode(made.m_nMode), 0) != 0)
            throw CExportError("cannot set the mode of " + made.m_strShown + ": " + Reason());
    });
    if (m_root && ::fchmod(m_root->Fd(), ExportedDirectoryMode(m_nRootMode)) != 0)
        throw CExportError("cannot set the mode of " + m_root->Shown() + ": " + Reason());
    // From here on the earlier contents are given up. A failure to remove one is noted in m_left
    // rather than thrown.
    EachLastFirst([this](const CMade& made) { RemoveAside(made); });
    m_made.clear();
    m_root.reset();
}

void CMadeOutputs::RemoveAll() noexcept {
    EachLastFirst([this](const CMade& made) { TakeBack(made); });
    m_made.clear();
    // The root goes last, once the entries within it have been taken back.
    RemoveRoot();
}

int CMadeOutputs::DirectoryFd(const CMade& made, std::string& why) noexcept {
    try {
        return made.m_directory.Fd();
    } catch (const CExportError& error) {
        // It cannot be opened again, or another directory stands there now:
        // nothing in it is touched.
        why = error.what();
        return -1;
    }
}

void CMadeOutputs::RemoveAside(const CMade& made) noexcept {
    if (made.m_strAside.empty())
        return;
    std::string why;
    const int fd = DirectoryFd(made, why);
    if (fd >= 0 && ::unlinkat(fd, made.m_strAside.c_str(), 0) == 0)
        return;
    m_left.push_back(made.m_directory.Shown(made.m_strAside) + ", what " + made.m_strShown +
                     " held before, could not be removed: " + (fd >= 0 ? Reason() : why));
}

void CMadeOutputs::TakeBack(const CMade& made) noexcept {
    // A file entry gets here when Place threw before it had moved or placed anything.
    if (!made.m_bIsDirectory && made.m_strAside.empty() && !made.m_bPlaced)
        return; // nothing of it stands in the output
    std::string why;
    const int fd = DirectoryFd(made, why);
    if (fd >= 0 && TakenBackIn(fd, made))
        return;
    m_left.push_back(LeftLine(made, fd >= 0 ? Reason() : why));
}

bool CMadeOutputs::TakenBackIn(int fd, const CMade& made) noexcept {
    // A directory that is already gone counts as taken back. One that still holds something is not
    // removed, and LeftLine reports it.
    if (made.m_bIsDirectory)
        return ::unlinkat(fd, made.m_strName.c_str(), AT_REMOVEDIR) == 0 || errno == ENOENT;
    // Over the run's file, if it is there: the name is never missing.
    if (!made.m_strAside.empty())
        return ::renameat(fd, made.m_strAside.c_str(), fd, made.m_strName.c_str()) == 0;
    // Reached only for a file that replaced nothing, so removing the name restores the earlier
    // state.
    return ::unlinkat(fd, made.m_strName.c_str(), 0) == 0;
}

std::string CMadeOutputs::LeftLine(const CMade& made, const std::string& why) {
    if (made.m_bIsDirectory)
        return made.m_strShown + ", made by the export, is left: " + why;
    if (!made.m_strAside.empty())
        return made.m_strShown + " could not be put back; what it held is kept as " +
               made.m_directory.Shown(made.m_strAside) + ": " + why;
    return made.m_strShown + ", written by the export, could not be removed: " + why;
}

void CMadeOutputs::RemoveRoot() noexcept {
    // The root has no entry in m_made, so it is removed by its path instead of through a parent's
    // descriptor.
    if (m_root && ::rmdir(m_strRoot.c_str()) != 0 && errno != ENOENT)
        m_left.push_back(m_root->Shown() + ", made by the export, is left: " + Reason());
    m_root.reset();
    m_strRoot.clear();
}

COutputDirectory OpenOutputRoot(const COutputTarget& target, CMadeOutputs& made) {
    bool madeRoot = false;
    COutputDirectory root =
        COutputDirectory::Open(target.m_strDirectory, target.m_strShown, true, &madeRoot);
    if (madeRoot)
        made.AddRoot(root, target.m_strDirectory);
    return root;
}

COutputDirectory EnterNoting(const COutputDirectory& directory, const std::string& name,
                             CMadeOutputs& made) {
    // Stays false for a directory that was there before, which is then not recorded and so neither
    // removed nor given a new mode.
    bool madeNow = false;
    COutputDirectory entered = directory.Enter(name, &madeNow);
    if (madeNow)
        made.AddDirectory(directory, name);
    return entered;
}
