// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "FileSystem.h"
#include "Scan.h"
#include "StoreLayout.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <dirent.h>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

// How a listing gives a directory's names.
enum class EListingOrder {
    ByteOrder, // each directory whole, its names in byte order
    // Each directory in pieces of at most CStoreListing::PIECE_NAMES names,
    // in the order the system lists them: the scan reads the first names
    // while the system still lists the rest of a large directory, and puts
    // what it keeps in byte order afterwards.
    InPieces,
};

// A directory whose message files a scan reads (or a piece of one), the
// names of those files, and how often the pump runs among them: before
// every every-th further file.
struct CStoreDirectory {
    std::string m_strPath;
    CStoreFolder m_folder; // the folder its messages lie in
    unsigned m_nPumpEvery = 1;
    std::vector<std::string> m_names;
    // Counts the directories of the listing from 0: every piece of one
    // directory has its number, the next directory the next number.
    std::size_t m_nDirectory = 0;
    // The archive directory while Include Archives is off, listed only so
    // that its messages are counted as left out: its files are not read.
    bool m_bLeftOut = false;
    // Which file each name was listed as: the inode the system's listing
    // gave for it (0 for a name that is not a plain file, such as a link)
    // and the device of the directory's files. Empty where the listing's
    // inodes cannot be trusted to be the files' own (ListedInodesHold).
    std::vector<std::uint64_t> m_inodes;
    std::uint64_t m_nDevice = 0;

    // The file the name at place was listed as; none when not known.
    [[nodiscard]] CFileId ListedFile(std::size_t place) const {
        if (place >= m_inodes.size() || m_inodes[place] == 0)
            return {};
        return {m_nDevice, m_inodes[place]};
    }
};

// Whether the inodes a directory's listing gives are its plain files' own,
// as their status tells them: only on the local file systems that keep them
// so (fileSystemType as statfs gives it), and there only when they agree
// for a file that was looked at. An overlay or FUSE file system, or one
// over the network, may list other numbers, or files of one directory on
// several devices; there every file is asked instead.
[[nodiscard]] bool ListedInodesHold(std::int64_t fileSystemType, std::uint64_t listedInode,
                                    std::uint64_t statusInode);

// What a directory is, whatever path leads to it.
struct CDirectoryId {
    dev_t m_device = 0;
    ino_t m_inode = 0;

    [[nodiscard]] bool operator==(const CDirectoryId&) const = default;
};

// Lists the store's directories one at a time, in scan order: the archive
// (when switched on), the In-Baskets, the Out-Baskets, then the folders of
// each cabinet. A directory is listed only when the one before it has been
// handed on, so that a scan reads the first files while the later
// directories are still unlisted. The store is laid out as StoreLayout.h
// says; hidden names are left out. The hidden folders of the cabinet, and
// the fixed folders and cabinet folders that are links looping back or
// leading to a directory read already, are passed over and named.
class CStoreListing {
public:
    static constexpr std::size_t PIECE_NAMES = 1024;

    explicit CStoreListing(const CScanSettings& settings,
                           EListingOrder order = EListingOrder::ByteOrder);
    ~CStoreListing();
    CStoreListing(const CStoreListing&) = delete;
    CStoreListing& operator=(const CStoreListing&) = delete;

    // The next directory holding message files, or its next piece; none
    // after the last.
    [[nodiscard]] std::optional<CStoreDirectory> Next();
    // Whether every directory is listed: Next has nothing more to give.
    [[nodiscard]] bool Over() const { return m_pending.empty() && m_pOpen == nullptr; }

    // The directories that could not be listed so far, in scan order: the
    // archive directory, the File Cabinet directory, then its folders.
    [[nodiscard]] std::vector<CUnreadableDirectory>& Unreadable() { return m_unreadable; }
    // The folders passed over so far, in scan order, each with why.
    [[nodiscard]] std::vector<CPassedOverFolder>& PassedOver() { return m_passedOver; }

private:
    enum class EKind { Files, FileCabinet, Cabinet };
    struct CPending {
        std::string m_strPath;
        EKind m_kind;
        unsigned m_nPumpEvery;
        CStoreFolder m_folder; // of Files
        bool m_bLeftOut = false;
    };

    // The File Cabinet's (or a cabinet's) folders, as the directories that
    // come next.
    void ExpandFileCabinet(const std::string& root);
    void ExpandCabinet(const std::string& cabinet);
    // Of folders (directories in directory, in byte order), those to read.
    // A link among them is passed over when it leads back to directory or
    // to one above it, or to a directory read already: one of read, a
    // folder that is no link, or a link kept before it. read gains every
    // folder kept.
    [[nodiscard]] std::vector<std::string> KeepFolders(const std::string& directory,
                                                       std::vector<std::string> folders,
                                                       std::vector<CDirectoryId>& read);

    // The next piece of the directory being listed in pieces; none once its
    // last is given.
    [[nodiscard]] std::optional<CStoreDirectory> NextPiece();

    EListingOrder m_order;
    std::deque<CPending> m_pending; // in scan order
    std::vector<CUnreadableDirectory> m_unreadable;
    std::vector<CPassedOverFolder> m_passedOver;
    // The archive (when switched on), the File Cabinet directory and its
    // fixed folders: a link in the cabinet to one of them is passed over.
    std::vector<CDirectoryId> m_read;
    std::size_t m_nDirectories = 0; // directories opened so far
    // The directory being listed in pieces, while it has names left.
    DIR* m_pOpen = nullptr;
    CStoreDirectory m_open; // its path, folder, pump rate and number
    // Whether its listed inodes hold, once a piece with a plain file told,
    // and the device of its files then.
    std::optional<bool> m_openInodesHold;
    // The archive directory's, when it is listed only to be counted: what
    // cannot be listed there was not asked for, and is not told.
    std::vector<CUnreadableDirectory> m_notAsked;
};
