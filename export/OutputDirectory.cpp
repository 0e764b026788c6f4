// SPDX-License-Identifier: GPL-3.0-or-later
#include "OutputDirectory.h"

#include "FileKind.h"
#include "MessageWriter.h"
#include "OutputMode.h"
#include "TemporaryFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/random.h>
#include <unistd.h>

namespace {

constexpr int DIRECTORY_FLAGS = O_RDONLY | O_DIRECTORY | O_CLOEXEC;
// The directories above the output that the run makes for it: as the user
// makes directories, less the umask.
constexpr mode_t DIRECTORY_MODE = 0777;

std::string Reason() {
    return std::strerror(errno);
}

// Why the name in the directory is refused, when it is something other than
// what is wanted (kind names what that is).
std::string Refusal(int directoryFd, const std::string& name, const std::string& shown,
                    const struct stat& status, const char* wanted) {
    // The status must come from a call that does not follow links, or a link would be described as
    // the thing it points to.
    if (S_ISLNK(status.st_mode)) {
        return shown + " is a link to " + LinkTarget(directoryFd, name) +
               ", which the exporter did not make and does not follow";
    }
    return shown + " is " + FileKind(status.st_mode) + ", not " + wanted;
}

// Opens the directory name in the parent without following a link, making
// it first with the mode when it is missing (made then says so); -1 with
// errno when it cannot.
int OpenOrMake(int parentFd, const std::string& name, mode_t mode, bool& made) {
    const int flags = DIRECTORY_FLAGS | O_NOFOLLOW;
    int fd = ::openat(parentFd, name.c_str(), flags);
    if (fd < 0 && errno == ENOENT) {
        made = ::mkdirat(parentFd, name.c_str(), mode) == 0;
        if (!made && errno != EEXIST)
            return -1;
        fd = ::openat(parentFd, name.c_str(), flags);
    }
    return fd;
}

std::string RandomName() {
    unsigned long long value = 0;
    if (::getrandom(&value, sizeof value, 0) != sizeof value)
        throw CExportError(std::string("no random numbers for a temporary name: ") + Reason());
    // The prefix and 16 hex digits take 26 characters and the closing zero one more, which fits in
    // 32.
    char name[32];
    std::snprintf(name, sizeof name, ".quorvine-%016llx", value);
    return name;
}

// Renames from to to, both in the directory, only when nothing stands at
// to: false with errno (EEXIST) when something does. A file system that
// cannot rename so is asked for a plain rename.
bool RenameNoReplace(int fromFd, const std::string& from, int toFd, const std::string& to) {
    if (::renameat2(fromFd, from.c_str(), toFd, to.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL)
        return false;
    return ::renameat(fromFd, from.c_str(), toFd, to.c_str()) == 0;
}

} // namespace

COutputDirectory::CHeld::CHeld(int fd, std::shared_ptr<const CHeld> parent, std::string name,
                               std::string shown)
    : m_nFd(fd), m_pParent(std::move(parent)), m_strName(std::move(name)),
      m_strShown(std::move(shown)) {
    struct stat status {};
    if (::fstat(fd, &status) == 0) {
        m_nDevice = status.st_dev;
        m_nInode = status.st_ino;
    }
}

COutputDirectory::CHeld::~CHeld() {
    if (m_nFd >= 0)
        ::close(m_nFd);
}

COutputDirectory::COutputDirectory(int fd, std::string shown)
    : m_pHeld(std::make_shared<const CHeld>(fd, nullptr, std::string(), std::move(shown))) {}

COutputDirectory::COutputDirectory(int fd, std::string shown, const COutputDirectory& parent,
                                   std::string name)
    : m_pHeld(
          std::make_shared<const CHeld>(fd, parent.m_pHeld, std::move(name), std::move(shown))) {}

int COutputDirectory::Fd() const {
    return m_pHeld->m_nFd >= 0 ? m_pHeld->m_nFd : Reopened(*m_pHeld);
}

int COutputDirectory::Reopened(const CHeld& held) {
    const std::string& shown = held.m_strShown;
    const CHeld& parent = *held.m_pParent;
    // A directory above that was let go is opened only to find this one,
    // and let go again: each stays as bounded as the writer left it.
    const bool parentOpen = parent.m_nFd >= 0;
    const int parentFd = parentOpen ? parent.m_nFd : Reopened(parent);
    const int fd = ::openat(parentFd, held.m_strName.c_str(), DIRECTORY_FLAGS | O_NOFOLLOW);
    const int reason = errno;
    if (!parentOpen) {
        ::close(parentFd);
        parent.m_nFd = -1;
    }
    if (fd < 0)
        throw CExportError("cannot open the directory " + shown +
                           " again: " + std::strerror(reason));
    struct stat status {};
    if (::fstat(fd, &status) != 0 || status.st_dev != held.m_nDevice ||
        status.st_ino != held.m_nInode) {
        ::close(fd);
        throw CExportError(shown +
                           " was replaced by another directory while the export wrote into it");
    }
    held.m_nFd = fd;
    return fd;
}

void COutputDirectory::Close() const {
    if (m_pHeld->m_pParent && m_pHeld->m_nFd >= 0) {
        ::close(m_pHeld->m_nFd);
        m_pHeld->m_nFd = -1;
    }
}

COutputDirectory COutputDirectory::Open(const std::string& path, const std::string& shown,
                                        bool make, bool* made) {
    const std::string given = path.empty() ? "." : path;
    if (made != nullptr)
        *made = false;
    int fd = ::open(given.c_str(), DIRECTORY_FLAGS);
    if (fd >= 0)
        return {fd, shown};
    if (!make)
        throw CExportError("cannot write " + shown + ": " + Reason());
    if (errno != ENOENT)
        throw CExportError("cannot open the directory " + shown + ": " + Reason());
    // Made one directory after the other, each below the one opened before.
    fd = ::open(given.front() == '/' ? "/" : ".", DIRECTORY_FLAGS);
    std::size_t start = 0;
    bool madeLast = false;
    while (fd >= 0 && start < given.size()) {
        std::size_t end = given.find('/', start);
        if (end == std::string::npos)
            end = given.size();
        const std::string part = given.substr(start, end - start);
        start = end + 1;
        if (part.empty())
            continue;
        int next = ::openat(fd, part.c_str(), DIRECTORY_FLAGS);
        madeLast = false;
        // The output's own directory is private until the run is whole.
        const bool last = given.find_first_not_of('/', start) == std::string::npos;
        if (next < 0 && errno == ENOENT)
            next = OpenOrMake(fd, part, last ? PRIVATE_DIRECTORY_MODE : DIRECTORY_MODE, madeLast);
        const int reason = errno;
        ::close(fd);
        errno = reason;
        fd = next;
    }
    if (fd < 0)
        throw CExportError("cannot make the directory " + shown + ": " + Reason());
    if (made != nullptr)
        *made = madeLast;
    return {fd, shown};
}

COutputDirectory COutputDirectory::Enter(const std::string& name, bool* made) const {
    const std::string shown = Shown(name);
    if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos)
        throw CExportError("cannot make the directory " + shown + ": not a name of one directory");
    bool madeNow = false;
    const int fd = OpenOrMake(Fd(), name, PRIVATE_DIRECTORY_MODE, madeNow);
    if (made != nullptr)
        *made = madeNow;
    if (fd >= 0)
        return {fd, shown, *this, name};
    const int reason = errno;
    struct stat status {};
    if (::fstatat(Fd(), name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 &&
        !S_ISDIR(status.st_mode))
        throw CExportError(Refusal(Fd(), name, shown, status, "a directory"));
    throw CExportError("cannot make the directory " + shown + ": " + std::strerror(reason));
}

CTemporaryFile COutputDirectory::CreateTemporary(mode_t mode) const {
    for (;;) {
        std::string name = RandomName();
        const int fd = ::openat(Fd(), name.c_str(),
                                O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd >= 0)
            return {*this, std::move(name), fd};
        if (errno != EEXIST)
            throw CExportError("cannot write into " + Shown() + ": " + Reason());
    }
}

bool COutputDirectory::CheckReplaceable(const std::string& name) const {
    struct stat status {};
    if (::fstatat(Fd(), name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno == ENOENT)
            return false;
        throw CExportError("cannot write " + Shown(name) + ": " + Reason());
    }
    if (!S_ISREG(status.st_mode))
        throw CExportError(Refusal(Fd(), name, Shown(name), status, "a regular file"));
    return true;
}

std::string COutputDirectory::MoveAside(const std::string& name) const {
    for (;;) {
        std::string aside = RandomName();
        if (RenameNoReplace(Fd(), name, Fd(), aside))
            return aside;
        if (errno != EEXIST)
            throw CExportError("cannot move " + Shown(name) + " aside: " + Reason());
    }
}

void COutputDirectory::RenameNew(const COutputDirectory& from, const std::string& fromName,
                                 const std::string& name, const std::string& shown) const {
    if (!RenameNoReplace(from.Fd(), fromName, Fd(), name))
        throw CExportError(WriteFailure(shown));
}

bool COutputDirectory::HoldsAnything() const {
    const int fd = ::openat(Fd(), ".", DIRECTORY_FLAGS);
    DIR* listing = fd < 0 ? nullptr : ::fdopendir(fd);
    if (listing == nullptr) {
        if (fd >= 0)
            ::close(fd);
        throw CExportError("cannot list " + Shown() + ": " + Reason());
    }
    bool found = false;
    while (const dirent* item = ::readdir(listing)) {
        const std::string name = item->d_name;
        found = found || (name != "." && name != "..");
    }
    ::closedir(listing);
    return found;
}

std::string COutputDirectory::Shown(const std::string& name) const {
    if (Shown().empty())
        return name;
    return Shown().back() == '/' ? Shown() + name : Shown() + "/" + name;
}
