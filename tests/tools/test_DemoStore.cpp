// SPDX-License-Identifier: GPL-3.0-or-later
#include "StoreDescription.h"
#include "WriteStore.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <unistd.h>

using namespace storewriter;

namespace {

// Checks the demo store description against fixed expectations for folders, file names, senders,
// dates and body text. The fixture parses the description afresh for each test, and the tests read
// the resulting list of files without changing it, so they can run in any order. The last test
// passes the list to WriteStore and counts the files that land on disk. Texts are compared as
// bytes, so the owner's name has to match exactly.
const char* const kOwner = "Margaret Ellison";

// The slash itself is dropped. A path without one is returned whole, because npos as a length
// means up to the end.
std::string FolderOf(const std::string& path) {
    return path.substr(0, path.rfind('/'));
}

// Without a slash rfind gives npos, npos + 1 wraps to 0 and the whole path comes back.
std::string NameOf(const std::string& path) {
    return path.substr(path.rfind('/') + 1);
}

// The last of the six stamp bytes counts years from 1970, so 25 gives 1995.
int FullYear(const Message& m) {
    return 1970 + m.stamp.Bytes()[5];
}

// The demo store is what a first look at the program shows, so its spread is
// checked here: every folder the program scans, two decades, a dozen people.
class DemoStoreTest : public ::testing::Test {
protected:
    void SetUp() override { m_files = ReadStoreDescription(QUORVINE_DEMO_STORE); }

    std::vector<StoreFile> m_files;
};

TEST_F(DemoStoreTest, SixtyMessagesInEveryFolderOfTheStore) {
    ASSERT_EQ(m_files.size(), 60u);
    std::map<std::string, int> perFolder;
    for (const StoreFile& f : m_files)
        ++perFolder[FolderOf(f.path)];
    const std::map<std::string, int> expected = {
        {"CSERVE/ARCHIVE", 9},
        {"CSERVE/FCABINET/basket.in", 22},
        {"CSERVE/FCABINET/basket.out", 14},
        {"CSERVE/FCABINET/cabinet/Family", 8},
        {"CSERVE/FCABINET/cabinet/Garden", 7},
    };
    // 9 + 22 + 14 + 8 + 7 makes the 60 above. Comparing whole maps also fails on a folder that
    // isn't listed.
    EXPECT_EQ(perFolder, expected);
}

TEST_F(DemoStoreTest, FileNamesAreEightHexDigits) {
    for (const StoreFile& f : m_files) {
        const std::string name = NameOf(f.path);
        // Eight digits and four characters of extension. The assertion must come first, since
        // begin() + 8 below needs a name that long.
        ASSERT_EQ(name.size(), 12u) << f.path;
        EXPECT_EQ(name.substr(8), ".plx") << f.path;
        EXPECT_TRUE(std::all_of(name.begin(), name.begin() + 8, [](char c) {
            return std::isxdigit(static_cast<unsigned char>(c));
        })) << f.path;
    }
}

TEST_F(DemoStoreTest, TheOwnerReceivesTheInBasketAndSendsTheOutBasket) {
    for (const StoreFile& f : m_files) {
        const Message& m = f.message;
        ASSERT_FALSE(m.recipients.empty()) << f.path;
        const std::string folder = FolderOf(f.path);
        if (folder == "CSERVE/FCABINET/basket.in") {
            EXPECT_EQ(m.recipients[0].name.bytes, kOwner) << f.path;
            EXPECT_NE(m.fromName.bytes, kOwner) << f.path;
        }
        if (folder == "CSERVE/FCABINET/basket.out") {
            EXPECT_EQ(m.fromName.bytes, kOwner) << f.path;
            EXPECT_NE(m.recipients[0].name.bytes, kOwner) << f.path;
        }
    }
}

TEST_F(DemoStoreTest, SpreadOverTheNinetiesAndTheTwoThousandsWithADozenPeople) {
    std::set<std::string> people;
    int nineties = 0;
    int twoThousands = 0;
    bool accented = false;
    for (const StoreFile& f : m_files) {
        const Message& m = f.message;
        const int year = FullYear(m);
        nineties += year >= 1990 && year <= 1999;
        twoThousands += year >= 2000 && year <= 2009;
        people.insert(m.fromName.bytes);
        people.insert(m.recipients.at(0).name.bytes);
        // Names hold Windows-1252 bytes, where é is 0xE9. Without the cast a signed char would be
        // negative and never reach 0xC0.
        accented =
            accented || std::any_of(m.fromName.bytes.begin(), m.fromName.bytes.end(),
                                    [](char c) { return static_cast<unsigned char>(c) >= 0xC0; });
    }
    EXPECT_GE(nineties, 20);
    EXPECT_GE(twoThousands, 20);
    EXPECT_GE(people.size(), 12u);
    EXPECT_TRUE(accented);
}

TEST_F(DemoStoreTest, BodiesEndTheirLinesWithTheMarkerAndOneIsLong) {
    std::size_t longest = 0;
    for (const StoreFile& f : m_files) {
        ASSERT_EQ(f.message.parts.size(), 1u) << f.path;
        const std::string& body = f.message.parts[0].content.bytes;
        EXPECT_NE(body.find("@b\r\n"), std::string::npos) << f.path;
        EXPECT_EQ(body.find("@b\r\n@b"), std::string::npos) << f.path; // blank lines are bare
        std::size_t lines = 0;
        // Stepping by 2 goes past the pair just found.
        for (std::size_t at = body.find("\r\n"); at != std::string::npos;
             at = body.find("\r\n", at + 2))
            ++lines;
        longest = std::max(longest, lines);
    }
    EXPECT_GE(longest, 300u);
}

TEST_F(DemoStoreTest, WritesSixtyFiles) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                      ("quorvine-demo-store-" + std::to_string(::getpid()));
    // Leftovers of an earlier run with the same process id would be counted too.
    std::filesystem::remove_all(dir);
    WriteStore(m_files, dir);
    int written = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir))
        written += entry.is_regular_file() && entry.path().extension() == ".plx";
    // Cleared before the check, so a wrong count leaves no folder behind.
    std::filesystem::remove_all(dir);
    EXPECT_EQ(written, 60);
}

} // namespace
