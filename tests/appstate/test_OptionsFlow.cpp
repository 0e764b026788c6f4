// SPDX-License-Identifier: GPL-3.0-or-later
#include "AppSettings.h"
#include "FrameFlags.h"
#include "OptionsFlow.h"
#include "OptionsHost.h"
#include "ReadOnlyDirectory.h"
#include "SettingsDir.h"
#include "WorkGuard.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

// The window's side of the Options commands, recorded: each message told,
// each change shown and each rebuild, the rebuild with the settings file
// as it stood then.
class CRecordingHost : public IOptionsHost {
public:
    // The host keeps a reference to the directory, so the directory must outlive it.
    explicit CRecordingHost(const CSettingsDir& dir) : m_dir(dir) {}

    void TellUser(const std::string& text) override { m_told.push_back(text); }
    void SettingsChanged() override { ++m_nChanges; }
    // Reading the file at the moment of the rebuild records the order of the steps: a rebuild that
    // came before the write would store the old text.
    void RefreshBrowser() override { m_refreshedWith.push_back(m_dir.ReadIni()); }

    std::vector<std::string> m_told;
    int m_nChanges = 0;
    std::vector<std::string> m_refreshedWith;

private:
    const CSettingsDir& m_dir;
};

class OptionsFlowTest : public ::testing::Test {
protected:
    // The order of these members matters. The settings read the directory when they are built, the
    // host refers to it, and the flow is given all the others, so each must be declared after what
    // it uses.
    CSettingsDir m_dir;
    CAppSettings m_settings{m_dir.Path()};
    CFrameFlags m_flags;
    CWorkGuard m_work;
    CRecordingHost m_host{m_dir};
    COptionsFlow m_flow{m_settings, m_flags, m_work, m_host};
};

TEST_F(OptionsFlowTest, DirectoriesAreNormalisedWrittenAndThenTheOpenBrowserRebuilt) {
    m_flags.SetBrowserOpen(1);
    // A directory that does not end in a slash gets one: "mail" becomes "mail/", the empty text
    // becomes "/", and "old mail/" stays.
    m_flow.ApplyDirectories({"", "mail", "old mail/"});
    EXPECT_EQ(m_settings.Directories(), (CDirectorySettings{"/", "mail/", "old mail/"}));
    const std::string written = "[Settings]\nCompuserveDirectory=/\nFileCabinetDirectory=mail/\n"
                                "ArchiveDirectory=old mail/\n";
    EXPECT_EQ(m_dir.ReadIni(), written);
    // The rebuild saw the complete new text, so the write had ended before the browser was
    // rebuilt, and there was exactly one rebuild.
    EXPECT_EQ(m_host.m_refreshedWith, std::vector<std::string>{written});
    EXPECT_TRUE(m_host.m_told.empty());
}

TEST_F(OptionsFlowTest, OnlyAnOpenBrowserIsRebuilt) {
    // Four commands are applied in each case, and each asks for one rebuild when the browser is
    // open, hence 4 or 0.
    const struct {
        std::int16_t open;
        std::size_t rebuilds;
    } cases[] = {{0, 0}, {1, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.open);
        // The host is shared by both cases, so its record is emptied before the commands are
        // counted again.
        m_host.m_refreshedWith.clear();
        m_flags.SetBrowserOpen(c.open);
        m_flow.ApplyDirectories({"a/", "b/", "c/"});
        m_flow.ApplyEarliestDate("1/1/95");
        m_flow.ApplySearch("budget");
        m_flow.ToggleIncludeArchives();
        EXPECT_EQ(m_host.m_refreshedWith.size(), c.rebuilds);
    }
}

TEST_F(OptionsFlowTest, TheDateIsWrittenAsGivenAndTheRunsOwnSettingsNotAtAll) {
    m_flow.ApplyEarliestDate("1/1/96 or later");
    m_flow.ApplySearch("Budget");
    m_flow.ToggleIncludeArchives();
    EXPECT_EQ(m_settings.EarliestDate(), "1/1/96 or later");
    EXPECT_EQ(m_settings.Search(), "Budget");
    EXPECT_EQ(m_settings.IncludeArchives(), 1);
    // The date and the search cause no such notice; the single one comes from the archive switch.
    EXPECT_EQ(m_host.m_nChanges, 1) << "the archive switch's check mark follows it";
    EXPECT_EQ(m_dir.ReadIni(), "[Settings]\nEarliestMessageDate=1/1/96 or later\n");
}

TEST_F(OptionsFlowTest, AFailedWriteIsToldOnceUntilAWriteSucceedsAgain) {
    // Held by a pointer so that the test can end the read-only state in the middle and bring it
    // back later.
    auto readOnly = std::make_unique<CReadOnlyDirectory>(m_dir.Path());
    m_flow.ApplyDirectories({"a/", "b/", "c/"});
    m_flow.ApplyEarliestDate("2/1/95");
    // Two writes failed but one message was told, so a user who changes several options is not
    // told the same thing each time.
    ASSERT_EQ(m_host.m_told.size(), 1U);
    EXPECT_NE(m_host.m_told[0].find(m_dir.IniPath()), std::string::npos) << m_host.m_told[0];
    // The values apply all the same.
    EXPECT_EQ(m_settings.FileCabinetDir(), "b/");
    EXPECT_EQ(m_settings.EarliestDate(), "2/1/95");

    // Once the directory is writable again the save succeeds silently and ends the silence about
    // failures, so the next failed write is told as the second message.
    readOnly.reset();
    m_flow.ApplyEarliestDate("3/1/95");
    EXPECT_EQ(m_host.m_told.size(), 1U);
    readOnly = std::make_unique<CReadOnlyDirectory>(m_dir.Path());
    m_flow.ApplyEarliestDate("4/1/95");
    EXPECT_EQ(m_host.m_told.size(), 2U);
}

// What the settings file is, as far as a write would change it.
std::string FileKind(const std::string& path) {
    // The status is that of the path itself and does not follow a link, so a link replaced by a
    // plain file would show as another kind. The size is asked for regular files alone, since for
    // a FIFO it would be an error.
    const auto status = std::filesystem::symlink_status(path);
    const bool regular = std::filesystem::is_regular_file(status);
    return std::to_string(static_cast<int>(status.type())) + " " +
           std::to_string(regular ? std::filesystem::file_size(path) : 0);
}

// The application state as the program starts it in dir, the settings read
// and their report given.
struct CStartedFlow {
    // The body runs after all members are built, including the flow, which is declared last
    // because it refers to the others. The settings have been read by then, so the report can tell
    // how that went.
    explicit CStartedFlow(const CSettingsDir& dir) : m_settings(dir.Path()), m_host(dir) {
        m_flow.ReportSettingsRead();
    }

    CAppSettings m_settings;
    CFrameFlags m_flags;
    CWorkGuard m_work;
    CRecordingHost m_host;
    COptionsFlow m_flow{m_settings, m_flags, m_work, m_host};
};

// A settings file that cannot be read is told once at start and never
// written over; the writes it then refuses say nothing more.
TEST(OptionsFlowReadTest, ASettingsFileThatCannotBeReadIsToldOnceAtStart) {
    // None of these can simply be opened and read to the end: a FIFO without a writer would block,
    // /dev/zero does not end, and the last file is over the size limit. Each must be refused with
    // its own reason.
    const struct {
        const char* name;
        std::function<void(const std::string& ini)> make;
        const char* reason;
    } cases[] = {
        {"a FIFO", [](const std::string& ini) { ASSERT_EQ(mkfifo(ini.c_str(), 0600), 0); },
         "it is not a plain file"},
        {"a link to /dev/zero",
         [](const std::string& ini) { std::filesystem::create_symlink("/dev/zero", ini); },
         "it is not a plain file"},
        {"larger than 16 MiB",
         [](const std::string& ini) {
             std::ofstream(ini) << "[Settings]\n";
             // The file starts with a valid section and is then extended with zero bytes to 17
             // MiB, so its size is the reason for the refusal and not its first line.
             std::filesystem::resize_file(ini, 17 * 1024 * 1024);
         },
         "it is larger than a settings file can be"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CSettingsDir dir;
        c.make(dir.IniPath());
        // Taken before the start, so that the comparison at the end covers both the reading and
        // the later save.
        const std::string kind = FileKind(dir.IniPath());
        CStartedFlow started(dir);
        // A reference and not a copy, so the second size check sees any message added by the save.
        const std::vector<std::string>& told = started.m_host.m_told;
        ASSERT_EQ(told.size(), 1U);
        EXPECT_NE(told[0].find(c.reason), std::string::npos) << told[0];
        // With nothing read, the built-in defaults are in force.
        EXPECT_EQ(started.m_settings.ArchiveDir(), "CSERVE/ARCHIVE/");
        started.m_flow.ApplyEarliestDate("1/1/95");
        EXPECT_EQ(told.size(), 1U);
        EXPECT_EQ(started.m_settings.EarliestDate(), "1/1/95");
        EXPECT_EQ(FileKind(dir.IniPath()), kind) << "written over";
    }
}

TEST(OptionsFlowReadTest, AReadableOrMissingFileTellsNothing) {
    const CSettingsDir dir;
    // The pass without a file comes first, because the second pass writes one into the same
    // directory.
    for (const bool present : {false, true}) {
        if (present)
            dir.WriteIni("[Settings]\nArchiveDirectory=a/\n");
        const CStartedFlow started(dir);
        EXPECT_TRUE(started.m_host.m_told.empty()) << present;
    }
}

TEST_F(OptionsFlowTest, NothingRunsWhileWorkRuns) {
    (void)m_work.Begin();
    // Between Begin() and End() the flow refuses to run, and a command that is called all the same
    // changes no setting and notifies nobody.
    EXPECT_FALSE(m_flow.MayRun());
    m_flow.ToggleIncludeArchives();
    EXPECT_EQ(m_settings.IncludeArchives(), 0);
    EXPECT_EQ(m_host.m_nChanges, 0);
    (void)m_work.End();
    EXPECT_TRUE(m_flow.MayRun());
}

} // namespace
