// SPDX-License-Identifier: GPL-3.0-or-later
// The names the writers give the store's folders, and the files they hold
// open for them: cabinet folders that only case tells apart, folders named
// like a mail program's own files or holding line breaks and bytes that are
// not UTF-8, a store of many folders under a low limit of open files, and a
// target on a file system that ignores case.
#include "ExportCommand.h"
#include "ExportStore.h"
#include "OutputFolder.h"
#include "OutputNames.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <unistd.h>

namespace fs = std::filesystem;
namespace sw = storewriter;

namespace {

sw::Message Letter(const std::string& subject) {
    return sw::MakeMessage(subject, {"Ann Baker", "70000,101"}, {"Bob Clay", "71111,111"},
                           sw::Stamp::At(1996, 3, 4, 10, 0), sw::BodyTextFromUtf8({"Hello"}));
}

// The subjects of the messages in an mbox file, or of the files of a
// Maildir's cur/, by the file or directory name under dir.
std::map<std::string, std::vector<std::string>> Subjects(const fs::path& dir, bool maildir) {
    std::map<std::string, std::vector<std::string>> subjects;
    for (const auto& entry : fs::directory_iterator(dir)) {
        std::vector<std::string>& found = subjects[entry.path().filename().string()];
        std::vector<std::string> files;
        if (maildir) {
            for (const auto& message : fs::directory_iterator(entry.path() / "cur"))
                files.push_back(message.path().string());
        } else {
            files.push_back(entry.path().string());
        }
        for (const std::string& file : files) {
            const std::string bytes = "\n" + FileBytes(file);
            for (std::size_t at = bytes.find("\nSubject: "); at != std::string::npos;
                 at = bytes.find("\nSubject: ", at + 1))
                found.push_back(bytes.substr(at + 10, bytes.find('\n', at + 1) - at - 10));
        }
        std::sort(found.begin(), found.end());
    }
    return subjects;
}

TEST(FolderNamesTest, EachFolderGetsANameOfItsOwnThatThunderbirdShows) {
    const struct {
        std::string stored;
        std::string thunderbird; // in Cabinet.sbd/, claimed in this order
        std::string plain;       // in Cabinet/ of --per-folder and Maildir
    } cases[] = {
        {"Work", "Work", "Work"},
        {"WORK", "WORK-2", "WORK-2"},
        {"work", "work-3", "work-3"},
        {"Work.", "Work.-2", "Work.-2"}, // FAT drops the dot
        {"Straße", "Straße", "Straße"},
        {"STRASSE", "STRASSE-2", "STRASSE-2"},
        {"x.msf", "x.msf_", "x.msf"},
        {"X.MSF", "X.MSF_-2", "X.MSF-2"},
        {"y.sbd", "y.sbd_", "y.sbd"},
        {"Rules.dat", "Rules.dat_", "Rules.dat"},
        {"#tag", "_#tag", "#tag"},
        {"old~", "old~_", "old~"},
        {"two\nlines", "two_lines", "two\nlines"},
        {"two\rlines", "two_lines-2", "two\rlines"},
        {"bell\x07\x7F", "bell__", "bell\x07\x7F"},
        {"next\xC2\x85line", "next_line", "next\xC2\x85line"},
        {"caf\xE9", "café", "caf\xE9"},
        {"Caf\xC9", "CafÉ-2", "Caf\xC9-2"}, // U+FFFD compares as U+FFFD
        {std::string(300, 'a'), std::string(COutputNames::MOST_BASE_BYTES - 2, 'a'),
         std::string(COutputNames::MOST_BYTES, 'a')},
    };
    COutputNames thunderbird;
    COutputNames plain;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        EXPECT_EQ(thunderbird.Claim(ThunderbirdFolderName(c.stored)), c.thunderbird);
        EXPECT_EQ(plain.Claim(c.stored), c.plain);
    }
}

class FolderNamesExportTest : public ::testing::Test {
protected:
    // Three messages in each folder, named after it.
    FolderNamesExportTest() {
        for (const std::string& folder : FOLDERS) {
            for (int i = 1; i <= 3; ++i)
                m_store.Write("NAMES/cabinet/" + folder + "/m" + std::to_string(i) + ".plx",
                              Letter(Ascii(folder) + " " + std::to_string(i)));
        }
    }

    int Export(const std::vector<std::string>& command, const std::string& output) {
        std::vector<std::string> arguments = {"--cabinet", m_store.Dir() + "/CSERVE/NAMES"};
        arguments.insert(arguments.end(), command.begin(), command.end());
        arguments.push_back(output);
        return m_store.Run(arguments);
    }

    // The folder's name as its subjects give it.
    static std::string Ascii(std::string name) {
        for (char& c : name) {
            if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) > 0x7E)
                c = '?';
        }
        return name;
    }
    static std::vector<std::string> ThreeOf(const std::string& folder) {
        return {Ascii(folder) + " 1", Ascii(folder) + " 2", Ascii(folder) + " 3"};
    }

    static inline const std::string FOLDERS[] = {"WORK",  "Work",       "work",   "x.msf",
                                                 "y.sbd", "two\nlines", "caf\xE9"};
    CExportStore m_store;
};

TEST_F(FolderNamesExportTest, EveryFolderKeepsItsMessagesInAFileOfItsOwn) {
    const std::string out = m_store.Dir() + "/out";
    ASSERT_EQ(Export({"thunderbird"}, out + "/tree"), EXPORT_OK) << m_store.Err();
    EXPECT_NE(m_store.Err().find("21 exported, 0 skipped"), std::string::npos);
    const std::map<std::string, std::vector<std::string>> tree = {
        {"WORK", ThreeOf("WORK")},    {"Work-2", ThreeOf("Work")},
        {"work-3", ThreeOf("work")},  {"x.msf_", ThreeOf("x.msf")},
        {"y.sbd_", ThreeOf("y.sbd")}, {"two_lines", ThreeOf("two\nlines")},
        {"café", ThreeOf("caf\xE9")},
    };
    EXPECT_EQ(Subjects(out + "/tree/Cabinet.sbd", false), tree);

    const std::map<std::string, std::vector<std::string>> plain = {
        {"WORK", ThreeOf("WORK")},       {"Work-2", ThreeOf("Work")},
        {"work-3", ThreeOf("work")},     {"x.msf", ThreeOf("x.msf")},
        {"y.sbd", ThreeOf("y.sbd")},     {"two\nlines", ThreeOf("two\nlines")},
        {"caf\xE9", ThreeOf("caf\xE9")},
    };
    ASSERT_EQ(Export({"mbox", "--per-folder"}, out + "/flat"), EXPORT_OK) << m_store.Err();
    EXPECT_EQ(Subjects(out + "/flat/Cabinet", false), plain);
    ASSERT_EQ(Export({"maildir"}, out + "/maildir"), EXPORT_OK) << m_store.Err();
    EXPECT_EQ(Subjects(out + "/maildir/Cabinet", true), plain);
}

// An exFAT file system, which ignores case as FAT does, made in an image
// file and mounted through FUSE from a loop device (exfat-fuse, exfatprogs);
// empty Path() when the machine cannot: not root, no loop device or no FUSE.
class CExfatMount {
public:
    explicit CExfatMount(const std::string& dir) : m_image(dir + "/exfat.img") {
        const std::string mount = dir + "/exfat";
        fs::create_directories(mount);
        if (::geteuid() != 0) {
            m_why = "mounting a file system needs root";
            return;
        }
        const std::string device =
            Shell("truncate -s 64M '" + m_image + "' && mkfs.exfat '" + m_image +
                  "' >/dev/null && losetup -f --show '" + m_image + "'");
        if (device.empty()) {
            m_why = "no loop device for an exFAT image (mkfs.exfat, losetup)";
            return;
        }
        m_device = device;
        if (std::system(("mount.exfat-fuse '" + m_device + "' '" + mount + "'").c_str()) != 0) {
            m_why = "mount.exfat-fuse cannot mount here (no FUSE)";
            return;
        }
        m_path = mount;
    }
    ~CExfatMount() {
        if (!m_path.empty())
            (void)std::system(("umount '" + m_path + "'").c_str());
        if (!m_device.empty())
            (void)std::system(("losetup -d '" + m_device + "'").c_str());
    }
    CExfatMount(const CExfatMount&) = delete;
    CExfatMount& operator=(const CExfatMount&) = delete;

    [[nodiscard]] const std::string& Path() const { return m_path; }
    [[nodiscard]] const std::string& Why() const { return m_why; }

private:
    // The first line the command prints; empty when it fails.
    static std::string Shell(const std::string& command) {
        FILE* pipe = ::popen((command + " 2>/dev/null").c_str(), "r");
        if (pipe == nullptr)
            return {};
        char line[256] = {};
        const bool read = std::fgets(line, sizeof line, pipe) != nullptr;
        const int status = ::pclose(pipe);
        std::string text = read && status == 0 ? line : "";
        while (!text.empty() && text.back() == '\n')
            text.pop_back();
        return text;
    }

    std::string m_image;
    std::string m_device;
    std::string m_path;
    std::string m_why;
};

TEST(CaseInsensitiveTargetTest, AnExfatTargetKeepsEveryFolderAndMessage) {
    CExportStore store;
    for (const std::string folder : {"WORK", "Work", "work", "x.msf", "X.MSF"}) {
        for (int i = 1; i <= 3; ++i)
            store.Write("CASE/cabinet/" + folder + "/m" + std::to_string(i) + ".plx",
                        Letter(folder + " " + std::to_string(i)));
    }
    const CExfatMount exfat(store.Dir());
    if (exfat.Path().empty())
        GTEST_SKIP() << exfat.Why();
    const auto three = [](const std::string& folder) {
        return std::vector<std::string>{folder + " 1", folder + " 2", folder + " 3"};
    };
    const std::map<std::string, std::vector<std::string>> tree = {
        {"WORK", three("WORK")},    {"Work-2", three("Work")},    {"work-3", three("work")},
        {"X.MSF_", three("X.MSF")}, {"x.msf_-2", three("x.msf")},
    };
    const std::map<std::string, std::vector<std::string>> plain = {
        {"WORK", three("WORK")},   {"Work-2", three("Work")},   {"work-3", three("work")},
        {"X.MSF", three("X.MSF")}, {"x.msf-2", three("x.msf")},
    };
    const struct {
        std::vector<std::string> command;
        const char* cabinet;
        const std::map<std::string, std::vector<std::string>>& folders;
    } cases[] = {
        {{"thunderbird"}, "Cabinet.sbd", tree},
        {{"mbox", "--per-folder"}, "Cabinet", plain},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command.front());
        const std::string output = exfat.Path() + "/" + c.command.back();
        std::vector<std::string> arguments = {"--cabinet", store.Dir() + "/CSERVE/CASE"};
        arguments.insert(arguments.end(), c.command.begin(), c.command.end());
        arguments.push_back(output);
        ASSERT_EQ(store.Run(arguments), EXPORT_OK) << store.Err();
        EXPECT_EQ(store.Err(),
                  std::string("quorvine-export: 15 exported, 0 skipped") + ARCHIVE_LEFT_OUT + "\n");
        EXPECT_EQ(Subjects(output + "/" + c.cabinet, false), c.folders);
    }
    // Maildir's names hold a ":", which FAT and exFAT refuse: its folders
    // are named by the same rule as --per-folder's, tested above on the
    // machine's own file system. Then the .eml names of messages whose
    // subjects only case tells apart.
    ASSERT_EQ(store.Run({"--cabinet", store.Dir() + "/CSERVE/CASE", "eml", exfat.Path() + "/eml"}),
              EXPORT_OK);
    EXPECT_EQ(
        std::distance(fs::directory_iterator(exfat.Path() + "/eml"), fs::directory_iterator()), 15);
}

// Many folders under a low limit of open files: every writer keeps a few
// open at a time, and a descriptor that runs out is the run's failure,
// never a message file skipped.
TEST(OpenFilesTest, ManyFoldersExportUnderALowLimitOfOpenFiles) {
    CExportStore store;
    constexpr int FOLDER_COUNT = 1500;
    for (int i = 0; i < FOLDER_COUNT; ++i)
        store.Write("MANY/cabinet/F" + std::to_string(i) + "/a.plx",
                    Letter("Folder " + std::to_string(i)));
    const std::string cabinet = "--cabinet '" + store.Dir() + "/CSERVE/MANY' ";
    for (const std::string command : {"maildir", "thunderbird", "mbox --per-folder", "eml"}) {
        SCOPED_TRACE(command);
        const std::string output = store.Dir() + "/" + command.substr(0, 4);
        const CCommandResult result = RunProgram(
            store.Dir(), cabinet + command + " '" + output + "'", "prlimit --nofile=128");
        EXPECT_EQ(result.exitCode, EXPORT_OK) << result.errors;
        EXPECT_EQ(result.errors, std::string("quorvine-export: 1500 exported, 0 skipped") +
                                     ARCHIVE_LEFT_OUT + "\n");
    }
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
    // Fewer: whatever runs out first, the writer's files or those it reads,
    // the run fails and says why, and no message file is skipped for it.
    // Not under the sanitizers, whose runtime needs descriptors of its own
    // (it looks at memory through a pipe) and fails where the program
    // would not.
    for (int limit = 14; limit <= 30; limit += 2) {
        SCOPED_TRACE(limit);
        const CCommandResult result = RunProgram(store.Dir(),
                                                 cabinet + "mbox --per-folder '" + store.Dir() +
                                                     "/low" + std::to_string(limit) + "'",
                                                 "prlimit --nofile=" + std::to_string(limit));
        if (result.exitCode == EXPORT_OK) {
            EXPECT_EQ(result.errors, std::string("quorvine-export: 1500 exported, 0 skipped") +
                                         ARCHIVE_LEFT_OUT + "\n");
            continue;
        }
        EXPECT_EQ(result.exitCode, EXPORT_FAILED) << result.errors;
        EXPECT_NE(result.errors.find(": Too many open files\n"), std::string::npos)
            << result.errors;
        EXPECT_EQ(result.errors.find("skipped"), std::string::npos) << result.errors;
    }
#endif
}

} // namespace
