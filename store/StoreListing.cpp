// SPDX-License-Identifier: GPL-3.0-or-later
#include "StoreListing.h"

#include "ByteOrderSort.h"
#include "SettingsKeys.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/statfs.h>

namespace {

// An empty directory gets no separator, so the result stays relative to the working directory
// instead of starting at the root.
std::string JoinPath(const std::string& directory, std::string_view name) {
    std::string path = directory;
    if (!path.empty() && path.back() != DIRECTORY_SEPARATOR)
        path += DIRECTORY_SEPARATOR;
    path += name;
    return path;
}

enum class EEntryType { File, Directory, Other };

EEntryType TypeOf(const std::string& directory, const dirent& item) {
    switch (item.d_type) {
    case DT_REG:
        return EEntryType::File;
    case DT_DIR:
        return EEntryType::Directory;
    case DT_LNK:
    case DT_UNKNOWN:
        break;
    default:
        return EEntryType::Other;
    }
    struct stat status {};
    if (::stat(JoinPath(directory, item.d_name).c_str(), &status) != 0)
        // A link to nothing, or a name gone meanwhile: reading it as a file
        // tells the user why it cannot be listed.
        return item.d_type == DT_LNK ? EEntryType::File : EEntryType::Other;
    if (S_ISREG(status.st_mode))
        return EEntryType::File;
    return S_ISDIR(status.st_mode) ? EEntryType::Directory : EEntryType::Other;
}

// Opens directory for listing; null when it cannot be listed, and then it
// is added to unreadable with the reason and what it is to the store.
DIR* OpenListing(const std::string& directory, EStoreDirectoryKind kind,
                 std::vector<CUnreadableDirectory>& unreadable) {
    DIR* listing = ::opendir(directory.empty() ? "." : directory.c_str());
    if (listing == nullptr)
        unreadable.push_back({directory, std::strerror(errno), kind});
    return listing;
}

bool IsSelfOrParent(std::string_view name) {
    return name == "." || name == "..";
}

// Appends the next names in directory of the given type (for files, message
// files only), hidden ones left out (and appended to hidden, when given),
// until `most` are there or the listing ends; true when it ended. inodes,
// when given, gains the inode listed for each name that is a plain file
// and 0 for any other (a link's own inode is not its target's).
bool ReadNames(DIR* listing, const std::string& directory, EEntryType type,
               std::vector<std::string>& names, std::size_t most,
               std::vector<std::string>* hidden = nullptr,
               std::vector<std::uint64_t>* inodes = nullptr) {
    while (names.size() < most) {
        const dirent* item = ::readdir(listing);
        if (item == nullptr)
            return true;
        if (IsHiddenName(item->d_name)) {
            if (hidden != nullptr && !IsSelfOrParent(item->d_name) &&
                TypeOf(directory, *item) == type)
                hidden->emplace_back(item->d_name);
            continue;
        }
        if (type == EEntryType::File && !IsMessageFileName(item->d_name))
            continue;
        if (TypeOf(directory, *item) != type)
            continue;
        names.emplace_back(item->d_name);
        if (inodes != nullptr)
            inodes->push_back(item->d_type == DT_REG ? item->d_ino : 0);
    }
    return false;
}

// Whether the inodes listed for names in listing's directory hold
// (ListedInodesHold), told by the first plain file among them, whose device
// is then the directory's files'; none while no plain file is listed.
std::optional<bool> InodesHold(DIR* listing, const std::vector<std::string>& names,
                               const std::vector<std::uint64_t>& inodes, std::uint64_t& device) {
    const auto first =
        std::find_if(inodes.begin(), inodes.end(), [](std::uint64_t inode) { return inode != 0; });
    if (first == inodes.end())
        return std::nullopt;
    const int fd = ::dirfd(listing);
    const std::string& name = names[static_cast<std::size_t>(first - inodes.begin())];
    struct statfs fileSystem {};
    struct stat status {};
    // A file gone meanwhile tells nothing: every file is asked then.
    if (::fstatfs(fd, &fileSystem) != 0 ||
        ::fstatat(fd, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0)
        return false;
    device = status.st_dev;
    return ListedInodesHold(static_cast<std::int64_t>(fileSystem.f_type), *first, status.st_ino);
}

// The names in directory of the given type, as ReadNames takes them (the
// hidden ones too, when asked), in byte order. A directory that cannot be
// listed has none.
std::vector<std::string> ListDirectory(const std::string& directory, EEntryType type,
                                       EStoreDirectoryKind kind,
                                       std::vector<CUnreadableDirectory>& unreadable,
                                       std::vector<std::string>* hidden = nullptr) {
    std::vector<std::string> names;
    DIR* listing = OpenListing(directory, kind, unreadable);
    if (listing == nullptr)
        return names;
    (void)ReadNames(listing, directory, type, names, SIZE_MAX, hidden);
    ::closedir(listing);
    SortInByteOrder(names);
    if (hidden != nullptr)
        SortInByteOrder(*hidden);
    return names;
}

// The message files of a directory, whole and in byte order, each with the
// inode listed for it where those hold.
CStoreDirectory ListFiles(const std::string& directory, EStoreDirectoryKind kind,
                          std::vector<CUnreadableDirectory>& unreadable) {
    CStoreDirectory files;
    DIR* listing = OpenListing(directory, kind, unreadable);
    if (listing == nullptr)
        return files;
    std::vector<std::string> names;
    std::vector<std::uint64_t> inodes;
    (void)ReadNames(listing, directory, EEntryType::File, names, SIZE_MAX, nullptr, &inodes);
    const bool hold = InodesHold(listing, names, inodes, files.m_nDevice).value_or(false);
    ::closedir(listing);
    std::vector<std::string_view> views(names.begin(), names.end());
    const std::vector<std::size_t> order = ByteOrderOf(views);
    files.m_names.reserve(names.size());
    for (const std::size_t place : order)
        files.m_names.push_back(std::move(names[place]));
    if (hold) {
        files.m_inodes.reserve(names.size());
        for (const std::size_t place : order)
            files.m_inodes.push_back(inodes[place]);
    }
    return files;
}

std::optional<CDirectoryId> IdOf(const std::string& path) {
    struct stat status {};
    if (::stat(path.empty() ? "." : path.c_str(), &status) != 0)
        return std::nullopt;
    return CDirectoryId{status.st_dev, status.st_ino};
}

// directory and every directory above it, up to the root (which is its own
// parent), as far as they can be looked at.
std::vector<CDirectoryId> DirectoryAndAbove(const std::string& directory) {
    std::vector<CDirectoryId> ids;
    std::string path = directory.empty() ? "." : directory;
    for (std::optional<CDirectoryId> id = IdOf(path); id && (ids.empty() || *id != ids.back());
         id = IdOf(path)) {
        ids.push_back(*id);
        path = JoinPath(path, "..");
    }
    return ids;
}

bool Holds(const std::vector<CDirectoryId>& ids, const CDirectoryId& id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

} // namespace

bool ListedInodesHold(std::int64_t fileSystemType, std::uint64_t listedInode,
                      std::uint64_t statusInode) {
    switch (fileSystemType) {
    case EXT4_SUPER_MAGIC: // ext2 and ext3 too
    case XFS_SUPER_MAGIC:
    case BTRFS_SUPER_MAGIC:
    case TMPFS_MAGIC:
    case F2FS_SUPER_MAGIC:
        return listedInode == statusInode;
    default:
        return false;
    }
}

CStoreListing::CStoreListing(const CScanSettings& settings, EListingOrder order) : m_order(order) {
    if (settings.m_bIncludeArchives) {
        if (const std::optional<CDirectoryId> id = IdOf(settings.m_strArchiveDir))
            m_read.push_back(*id);
        m_pending.push_back(
            {settings.m_strArchiveDir, EKind::Files, 1, FolderOfDirectory(std::nullopt)});
    } else if (settings.m_bCountArchive) {
        m_pending.push_back(
            {settings.m_strArchiveDir, EKind::Files, 1, FolderOfDirectory(std::nullopt), true});
    }
    m_pending.push_back({settings.m_strFileCabinetDir, EKind::FileCabinet, 1, {}});
}

CStoreListing::~CStoreListing() {
    if (m_pOpen != nullptr)
        ::closedir(m_pOpen);
}

std::optional<CStoreDirectory> CStoreListing::Next() {
    if (std::optional<CStoreDirectory> piece = NextPiece())
        return piece;
    while (!m_pending.empty()) {
        CPending next = std::move(m_pending.front());
        m_pending.pop_front();
        if (next.m_kind == EKind::FileCabinet) {
            ExpandFileCabinet(next.m_strPath);
            continue;
        }
        if (next.m_kind == EKind::Cabinet) {
            ExpandCabinet(next.m_strPath);
            continue;
        }
        const std::size_t number = m_nDirectories++;
        const EStoreDirectoryKind kind = next.m_folder.m_kind == EFolderKind::Archive
                                             ? EStoreDirectoryKind::Archive
                                             : EStoreDirectoryKind::Folder;
        std::vector<CUnreadableDirectory>& unreadable = next.m_bLeftOut ? m_notAsked : m_unreadable;
        if (m_order == EListingOrder::InPieces) {
            m_pOpen = OpenListing(next.m_strPath, kind, unreadable);
            m_open = {std::move(next.m_strPath),
                      std::move(next.m_folder),
                      next.m_nPumpEvery,
                      {},
                      number,
                      next.m_bLeftOut,
                      {},
                      0};
            m_openInodesHold.reset();
            if (std::optional<CStoreDirectory> piece = NextPiece())
                return piece;
            continue;
        }
        CStoreDirectory files = ListFiles(next.m_strPath, kind, unreadable);
        if (!files.m_names.empty()) {
            files.m_strPath = std::move(next.m_strPath);
            files.m_folder = std::move(next.m_folder);
            files.m_nPumpEvery = next.m_nPumpEvery;
            files.m_nDirectory = number;
            files.m_bLeftOut = next.m_bLeftOut;
            return files;
        }
    }
    return std::nullopt;
}

std::optional<CStoreDirectory> CStoreListing::NextPiece() {
    if (m_pOpen == nullptr)
        return std::nullopt;
    CStoreDirectory piece{m_open.m_strPath,
                          m_open.m_folder,
                          m_open.m_nPumpEvery,
                          {},
                          m_open.m_nDirectory,
                          m_open.m_bLeftOut,
                          {},
                          0};
    piece.m_names.reserve(PIECE_NAMES);
    piece.m_inodes.reserve(PIECE_NAMES);
    const bool ended = ReadNames(m_pOpen, piece.m_strPath, EEntryType::File, piece.m_names,
                                 PIECE_NAMES, nullptr, &piece.m_inodes);
    // The first piece that lists a plain file tells for the whole directory.
    if (!m_openInodesHold)
        m_openInodesHold = InodesHold(m_pOpen, piece.m_names, piece.m_inodes, m_open.m_nDevice);
    if (m_openInodesHold.value_or(false))
        piece.m_nDevice = m_open.m_nDevice;
    else
        piece.m_inodes.clear();
    if (ended) {
        ::closedir(m_pOpen);
        m_pOpen = nullptr;
    }
    if (piece.m_names.empty())
        return std::nullopt;
    return piece;
}

void CStoreListing::ExpandFileCabinet(const std::string& root) {
    std::vector<std::string> fixedFolders;
    for (std::string& folder : ListDirectory(root, EEntryType::Directory,
                                             EStoreDirectoryKind::FileCabinet, m_unreadable)) {
        if (FixedFolderKind(folder))
            fixedFolders.push_back(std::move(folder));
    }
    if (const std::optional<CDirectoryId> id = IdOf(root))
        m_read.push_back(*id);
    fixedFolders = KeepFolders(root, std::move(fixedFolders), m_read);
    std::vector<CPending> found;
    // Every basket.in first, whatever its case, then every basket.out...
    for (const CFixedFolder& fixed : FIXED_FOLDERS) {
        for (const auto& folder : fixedFolders) {
            if (FixedFolderKind(folder) != fixed.m_kind)
                continue;
            if (fixed.m_kind == EFolderKind::Cabinet)
                found.push_back({JoinPath(root, folder), EKind::Cabinet, 1, {}});
            else
                found.push_back(
                    {JoinPath(root, folder), EKind::Files, 1, FolderOfDirectory(fixed.m_kind)});
        }
    }
    m_pending.insert(m_pending.begin(), found.begin(), found.end());
}

void CStoreListing::ExpandCabinet(const std::string& cabinet) {
    std::vector<std::string> hidden;
    std::vector<std::string> folders = ListDirectory(
        cabinet, EEntryType::Directory, EStoreDirectoryKind::Folder, m_unreadable, &hidden);
    const std::size_t first = m_passedOver.size();
    for (const std::string& folder : hidden)
        m_passedOver.push_back({JoinPath(cabinet, folder), PASSED_OVER_HIDDEN});
    // What this cabinet's links may not lead to: the store's fixed
    // directories and this cabinet's folders.
    std::vector<CDirectoryId> read = m_read;
    folders = KeepFolders(cabinet, std::move(folders), read);
    std::sort(m_passedOver.begin() + static_cast<std::ptrdiff_t>(first), m_passedOver.end(),
              [](const CPassedOverFolder& a, const CPassedOverFolder& b) {
                  return a.m_strPath < b.m_strPath;
              });
    std::vector<CPending> found;
    for (const auto& folder : folders)
        found.push_back({JoinPath(cabinet, folder), EKind::Files, 2,
                         FolderOfDirectory(EFolderKind::Cabinet, folder)});
    m_pending.insert(m_pending.begin(), found.begin(), found.end());
}

std::vector<std::string> CStoreListing::KeepFolders(const std::string& directory,
                                                    std::vector<std::string> folders,
                                                    std::vector<CDirectoryId>& read) {
    std::vector<std::size_t> links;
    for (std::size_t i = 0; i < folders.size(); ++i) {
        struct stat status {};
        // A folder gone meanwhile is left to its listing, which says so.
        if (::lstat(JoinPath(directory, folders[i]).c_str(), &status) != 0)
            continue;
        if (S_ISLNK(status.st_mode))
            links.push_back(i);
        else
            read.push_back({status.st_dev, status.st_ino});
    }
    if (links.empty())
        return folders;
    const std::vector<CDirectoryId> above = DirectoryAndAbove(directory);
    std::vector<bool> passed(folders.size(), false);
    for (const std::size_t i : links) {
        std::string path = JoinPath(directory, folders[i]);
        const std::optional<CDirectoryId> target = IdOf(path);
        if (!target)
            continue;
        const char* reason = Holds(above, *target)  ? PASSED_OVER_LOOP
                             : Holds(read, *target) ? PASSED_OVER_TWICE
                                                    : nullptr;
        if (reason == nullptr) {
            read.push_back(*target);
            continue;
        }
        m_passedOver.push_back({std::move(path), reason});
        passed[i] = true;
    }
    std::vector<std::string> kept;
    kept.reserve(folders.size());
    for (std::size_t i = 0; i < folders.size(); ++i) {
        if (!passed[i])
            kept.push_back(std::move(folders[i]));
    }
    return kept;
}
