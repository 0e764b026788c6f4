// SPDX-License-Identifier: GPL-3.0-or-later
#include "StoreListing.h"
#include "TestFiles.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <linux/magic.h>
#include <map>
#include <sys/stat.h>

namespace {

// Every directory a listing gave, by its number: its path and its names in
// the order given, each piece's size noted.
struct CListed {
    // Holds the path that came first for each number; ListAll compares the paths of later pieces
    // with it.
    std::map<std::size_t, std::string> paths;
    std::map<std::size_t, std::vector<std::string>> names;
    // One entry for each directory object that Next gave, over all directories together, so its
    // length is the number of pieces.
    std::vector<std::size_t> pieceSizes;
};

// Calls Next until it gives nothing and joins the pieces that carry the same number, so both
// orders end in a form that can be compared directory by directory.
CListed ListAll(const CScanSettings& settings, EListingOrder order) {
    CStoreListing listing(settings, order);
    CListed listed;
    while (std::optional<CStoreDirectory> directory = listing.Next()) {
        // try_emplace leaves an entry that is already there alone and returns it, so a later piece
        // is checked against the first path, while a first piece is compared with itself.
        EXPECT_TRUE(
            listed.paths.try_emplace(directory->m_nDirectory, directory->m_strPath).first->second ==
            directory->m_strPath)
            << "pieces of one number name two directories";
        auto& names = listed.names[directory->m_nDirectory];
        names.insert(names.end(), directory->m_names.begin(), directory->m_names.end());
        listed.pieceSizes.push_back(directory->m_names.size());
    }
    return listed;
}

TEST(StoreListingTest, InPiecesGivesEachDirectorysNamesOnceUnderOneNumber) {
    CTempDir dir;
    // Two full pieces and 300 names more, so the archive cannot fit in fewer than three.
    constexpr std::size_t LARGE = CStoreListing::PIECE_NAMES * 2 + 300;
    // 7919 is prime, so n takes each value below LARGE exactly once unless LARGE is a multiple of
    // it; a repeated n would write the same file twice and break the count expected below. Odd
    // numbers end in .plx and even ones in .PLX, so both spellings must be listed.
    for (std::size_t i = 0; i < LARGE; ++i) {
        // Written out of byte order, as a store grows.
        const std::size_t n = (i * 7919) % LARGE;
        (void)dir.Write("ARCHIVE/" + std::to_string(n) + (n % 2 ? ".plx" : ".PLX"), "");
    }
    (void)dir.Write("ARCHIVE/notes.txt", "");
    (void)dir.Write("ARCHIVE/.hidden.plx", "");
    (void)dir.Write("FCABINET/basket.in/b.plx", "");
    (void)dir.Write("FCABINET/basket.in/a.plx", "");
    (void)dir.Write("FCABINET/cabinet/Empty/readme", "");
    (void)dir.Write("FCABINET/cabinet/Work/w.plx", "");
    CScanSettings settings;
    settings.m_strFileCabinetDir = (dir.Path() / "FCABINET").string();
    settings.m_strArchiveDir = (dir.Path() / "ARCHIVE").string();
    settings.m_bIncludeArchives = true;

    const CListed whole = ListAll(settings, EListingOrder::ByteOrder);
    CListed pieces = ListAll(settings, EListingOrder::InPieces);
    // The folder Empty holds only a readme and must not appear as a fourth directory.
    ASSERT_EQ(whole.names.size(), 3u) << "archive, In-Basket, one folder";
    // notes.txt and .hidden.plx lie in the same directory, so a count of exactly LARGE also shows
    // that neither is listed.
    EXPECT_EQ(whole.names.at(0).size(), LARGE);
    EXPECT_TRUE(std::is_sorted(whole.names.at(0).begin(), whole.names.at(0).end()));
    EXPECT_EQ(pieces.paths, whole.paths) << "the same directories, numbered alike";
    EXPECT_GT(pieces.pieceSizes.size(), whole.pieceSizes.size()) << "the archive came in pieces";
    for (const std::size_t size : pieces.pieceSizes)
        EXPECT_LE(size, CStoreListing::PIECE_NAMES);
    // Sorting removes the order in which the pieces came. Comparing the vectors then finds a name
    // that is missing as well as one given twice, which a set would hide.
    for (auto& [number, names] : pieces.names) {
        SCOPED_TRACE(whole.paths.at(number));
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, whole.names.at(number));
    }
}

// The inodes listed for a directory's names are taken only where they are
// its plain files' own: a link's is not its target's, and each name keeps
// its own in byte order and in pieces alike.
TEST(StoreListingTest, EachNameKeepsTheInodeOfItsPlainFile) {
    CTempDir dir;
    // Written as c, a, b, so that byte order differs from the order of creation.
    for (const char* name : {"c.plx", "a.plx", "b.plx"})
        (void)dir.Write(std::string("FCABINET/basket.in/") + name, name);
    // The target lies outside the file cabinet, so only the link to it can turn up in the listing.
    const std::string target = dir.Write("elsewhere.plx", "");
    std::filesystem::create_symlink(target, dir.Path() / "FCABINET/basket.in/link.plx");
    CScanSettings settings;
    settings.m_strFileCabinetDir = (dir.Path() / "FCABINET").string();
    for (const EListingOrder order : {EListingOrder::ByteOrder, EListingOrder::InPieces}) {
        CStoreListing listing(settings, order);
        std::optional<CStoreDirectory> directory = listing.Next();
        ASSERT_TRUE(directory);
        // Three plain files and the link: the link's name is listed, though its inode is not
        // taken.
        ASSERT_EQ(directory->m_names.size(), 4u);
        // ListedFile is asked by the position of the name, so names sorted without their inodes
        // would fail here.
        for (std::size_t i = 0; i < directory->m_names.size(); ++i) {
            const std::string& name = directory->m_names[i];
            SCOPED_TRACE(name);
            struct stat status {};
            // lstat gives the status of the link itself; stat would follow it to the target, and
            // the branch for links would never be reached.
            ASSERT_EQ(::lstat((directory->m_strPath + "/" + name).c_str(), &status), 0);
            const CFileId listed = directory->ListedFile(i);
            if (S_ISLNK(status.st_mode))
                EXPECT_EQ(listed, CFileId{});
            else
                EXPECT_EQ(listed, (CFileId{status.st_dev, status.st_ino}));
        }
    }
}

// The listing's inodes hold only on the file systems that keep them as the
// files' status does, and there only while they agree.
TEST(StoreListingTest, ListedInodesHoldOnlyWhereTheyAreTheFilesOwn) {
    struct Case {
        const char* what;
        std::int64_t type;
        std::uint64_t listed;
        std::uint64_t status;
        bool holds;
    };
    // The last three cases list equal numbers, 12 and 12, so only the file system's type can make
    // them fail. The second ext4 case differs in the inode alone, 12 against 13.
    const Case cases[] = {
        {"ext4", EXT4_SUPER_MAGIC, 12, 12, true},
        {"ext4, another file", EXT4_SUPER_MAGIC, 12, 13, false},
        {"tmpfs", TMPFS_MAGIC, 5, 5, true},
        {"an overlay", OVERLAYFS_SUPER_MAGIC, 12, 12, false},
        {"FUSE", FUSE_SUPER_MAGIC, 12, 12, false},
        {"NFS", NFS_SUPER_MAGIC, 12, 12, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ListedInodesHold(c.type, c.listed, c.status), c.holds) << c.what;
}

} // namespace
