// SPDX-License-Identifier: GPL-3.0-or-later
// Private mail stays private: what an export writes is no more open to other
// users than the store's own files and folders, read as another user.
#include "ExportCommand.h"
#include "ExportStore.h"
#include "MessageDetails.h"
#include "OtherUser.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

constexpr const char* FORMATS[][2] = {{"mbox", "mail.mbox"},
                                      {"--per-folder", "folders"},
                                      {"maildir", "Mail"},
                                      {"eml", "eml"},
                                      {"thunderbird", "Local Folders"}};

std::vector<std::string> Arguments(const std::string& format, const std::string& output) {
    if (format == "--per-folder")
        return {"mbox", "--per-folder", output};
    return {format, output};
}

mode_t ModeOf(const fs::path& path) {
    struct stat status {};
    return ::lstat(path.c_str(), &status) == 0 ? status.st_mode & 07777 : 0;
}

// Every file and directory of the store given the mode.
void SetStoreModes(const std::string& store, mode_t files, mode_t directories) {
    ::chmod(store.c_str(), directories);
    for (const auto& entry : fs::recursive_directory_iterator(store))
        ::chmod(entry.path().c_str(), entry.is_directory() ? directories : files);
}

// The mode of the output and of everything under it, by path.
std::map<std::string, mode_t> OutputModes(const fs::path& output) {
    std::map<std::string, mode_t> modes{{output.string(), ModeOf(output)}};
    if (fs::is_directory(output)) {
        for (const auto& entry : fs::recursive_directory_iterator(output))
            modes[entry.path().string()] = ModeOf(entry.path());
    }
    return modes;
}

class ExportModesTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_nUmask = ::umask(022);
        // Others may pass through to the output, and only the modes of what
        // the export writes decide what they read.
        fs::permissions(m_store.Dir(),
                        fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    }
    void TearDown() override { ::umask(m_nUmask); }

    CExportStore m_store;
    mode_t m_nUmask = 0;
};

TEST_F(ExportModesTest, AStoreOfPrivateFilesGivesPrivateFilesThatNoOtherUserReads) {
    // One message written in pieces, which its file's mode follows too.
    m_store.Write("FCABINET/basket.in/long.plx", LongMessage(2 * HELD_TEXT_LENGTH));
    const struct {
        mode_t files;
        mode_t directories;
        bool othersRead;
    } stores[] = {{0600, 0700, false}, {0644, 0755, true}};
    for (const auto& store : stores) {
        SetStoreModes(m_store.Dir() + "/CSERVE", store.files, store.directories);
        for (const auto& [format, name] : FORMATS) {
            const std::string output =
                m_store.Dir() + "/" + std::to_string(store.files) + "-" + name;
            SCOPED_TRACE(output);
            ASSERT_EQ(m_store.Run(Arguments(format, output)), EXPORT_FILES_SKIPPED)
                << m_store.Err();
            for (const auto& [path, mode] : OutputModes(output)) {
                SCOPED_TRACE(path);
                EXPECT_EQ(mode, fs::is_directory(path) ? store.directories : store.files);
                if (!CanRunAsOtherUser())
                    continue;
                const std::optional<bool> read = OtherUserCanRead(path);
                ASSERT_TRUE(read.has_value()) << "the child could not become another user";
                EXPECT_EQ(*read, store.othersRead);
            }
        }
    }
    if (!CanRunAsOtherUser())
        GTEST_SKIP() << "the modes were checked, but only root can read as another user";
}

TEST_F(ExportModesTest, EachFileAndFolderIsAsPrivateAsTheMailItHolds) {
    // The Family folder is private, the rest of the store open.
    SetStoreModes(m_store.Dir() + "/CSERVE", 0644, 0755);
    SetStoreModes(m_store.Path("FCABINET/cabinet/Family"), 0600, 0700);
    const struct {
        const char* format;
        const char* output;
        std::map<std::string, mode_t> modes; // under the output; "" the output itself
    } cases[] = {
        {"mbox", "mail.mbox", {{"", 0600}}},
        {"--per-folder",
         "folders",
         {{"", 0700}, {"/In-Basket", 0644}, {"/Cabinet", 0700}, {"/Cabinet/Family", 0600}}},
        {"maildir",
         "Mail",
         {{"", 0700},
          {"/In-Basket", 0755},
          {"/In-Basket/cur", 0755},
          {"/In-Basket/cur/808497000.Q000001.quorvine:2,S", 0644},
          {"/Cabinet", 0700},
          {"/Cabinet/Family", 0700},
          {"/Cabinet/Family/new", 0700}}},
        {"thunderbird",
         "Local Folders",
         {{"", 0700},
          {"/In-Basket", 0644},
          {"/Cabinet", 0600}, // empty, and as private as the folders under it
          {"/Cabinet.sbd", 0700},
          {"/Cabinet.sbd/Family", 0600}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        const std::string output = m_store.Dir() + "/" + c.output;
        ASSERT_EQ(m_store.Run(Arguments(c.format, output)), EXPORT_FILES_SKIPPED) << m_store.Err();
        for (const auto& [path, mode] : c.modes)
            EXPECT_EQ(ModeOf(output + path), mode) << path;
    }
    // The .eml files lie side by side: each as open as its own message.
    ASSERT_EQ(m_store.Run({"eml", m_store.Dir() + "/eml"}), EXPORT_FILES_SKIPPED);
    EXPECT_EQ(ModeOf(m_store.Dir() + "/eml"), 0700u);
    EXPECT_EQ(ModeOf(m_store.Dir() + "/eml/1996-08-15 1430 Re_ Grüße aus München.eml"), 0600u);
    EXPECT_EQ(ModeOf(m_store.Dir() + "/eml/1995-09-02 0905 Photos.eml"), 0644u);
}

} // namespace
