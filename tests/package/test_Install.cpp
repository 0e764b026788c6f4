// SPDX-License-Identifier: GPL-3.0-or-later
#include "CommandOutput.h"
#include "TestFiles.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace fs = std::filesystem;

// `cmake --install` of this build into a fresh prefix.

namespace {

// Installs the build into a temporary prefix before each test and examines the result. One test
// compares the complete list of files, one follows the names in the desktop entry and metainfo to
// installed files, and one looks for the licence in the source, the package and the program's
// version text. The application ID from the build names the desktop entry, the metainfo and the
// icons, so the expected paths are put together from it.
const std::string APP_ID = QUORVINE_APP_ID;

std::vector<std::string> FilesUnder(const fs::path& root) {
    std::vector<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        // Directories are left out, so an empty one in the prefix goes unnoticed.
        if (!entry.is_directory())
            files.push_back(fs::relative(entry.path(), root).string());
    }
    // The iterator gives entries in no specified order; sorting makes the list comparable.
    std::sort(files.begin(), files.end());
    return files;
}

// The text after the first "start" in text, up to the first of the stop characters.
std::string ValueAfter(const std::string& text, const std::string& start, const char* stop) {
    // From "\nIcon=app\n" with the start "\nIcon=" and the stop "\n" this gives "app". A missing
    // start gives an empty text, which callers must tell from a real value.
    const std::size_t at = text.find(start);
    if (at == std::string::npos)
        return {};
    const std::size_t from = at + start.size();
    // Without a stop character find_first_of returns npos; the count is then still larger than
    // what is left, and substr cuts it at the end of the text.
    return text.substr(from, text.find_first_of(stop, from) - from);
}

class InstallTest : public ::testing::Test {
protected:
    void SetUp() override {
        const CCommandOutput run = RunCommand(ShellQuoted(QUORVINE_CMAKE) + " --install " +
                                              ShellQuoted(QUORVINE_BUILD_DIR) + " --prefix " +
                                              ShellQuoted(m_prefix.Path().string()));
        // A fatal failure in SetUp keeps the test body from running, so no test examines a prefix
        // that was only partly filled.
        ASSERT_EQ(run.exitCode, 0) << run.err;
    }

    // A member of the fixture, which GoogleTest creates anew for each test, so the tests share no
    // installed files.
    CTempDir m_prefix;
};

TEST_F(InstallTest, InstallsTheProgramsAndTheirDesktopFilesAndNothingElse) {
    std::vector<std::string> expected = {
        "bin/quorvine",
        "bin/quorvine-export",
        "share/applications/" + APP_ID + ".desktop",
        "share/doc/quorvine/README.md",
        "share/doc/quorvine/changelog.gz",
        "share/doc/quorvine/copyright",
        "share/icons/hicolor/scalable/apps/" + APP_ID + ".svg",
        "share/man/man1/quorvine-export.1.gz",
        "share/man/man1/quorvine.1.gz",
        "share/metainfo/" + APP_ID + ".metainfo.xml",
    };
    // The README's screenshots, beside it as in the source tree.
    for (const auto& entry : fs::directory_iterator(QUORVINE_DOCS_DIR)) {
        if (entry.path().extension() == ".png")
            expected.push_back("share/doc/quorvine/docs/" + entry.path().filename().string());
    }
    // Each size has its own directory, such as 48x48/apps, beside the scalable icon above.
    for (const char* size : {"16", "24", "32", "48", "64", "128", "256"})
        expected.push_back("share/icons/hicolor/" + std::string(size) + "x" + size + "/apps/" +
                           APP_ID + ".png");
    // Must be sorted the same way as FilesUnder sorts, since the vectors are compared element by
    // element.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(FilesUnder(m_prefix.Path()), expected);
}

// What a desktop starts and shows from the menu entry must be what was installed.
TEST_F(InstallTest, DesktopEntryStartsAndShowsInstalledFiles) {
    const std::string entry =
        ReadWholeFile(m_prefix.Path() / "share/applications" / (APP_ID + ".desktop"));
    // The leading line feed keeps a key such as TryExec from matching. Stopping at a space as well
    // cuts off arguments, so "quorvine %F" would give "quorvine".
    const std::string exec = ValueAfter(entry, "\nExec=", " \n");
    const std::string icon = ValueAfter(entry, "\nIcon=", "\n");
    // An empty name would make the path below the bin directory itself, which exists, and the
    // check would pass for nothing.
    ASSERT_FALSE(exec.empty());
    ASSERT_FALSE(icon.empty());
    EXPECT_TRUE(fs::exists(m_prefix.Path() / "bin" / exec));
    EXPECT_TRUE(
        fs::exists(m_prefix.Path() / "share/icons/hicolor/scalable/apps" / (icon + ".svg")));

    const std::string metainfo =
        ReadWholeFile(m_prefix.Path() / "share/metainfo" / (APP_ID + ".metainfo.xml"));
    const std::string launchable = ValueAfter(metainfo, "<launchable type=\"desktop-id\">", "<");
    // Here too an empty name would lead to an existing directory and hide a missing launchable.
    ASSERT_FALSE(launchable.empty());
    EXPECT_TRUE(fs::exists(m_prefix.Path() / "share/applications" / launchable));
}

} // namespace

namespace {

// The project is GPL-3.0-or-later: said by the source's LICENSE, the
// installed copyright file, the metainfo and quorvine-export --version.
TEST_F(InstallTest, TheLicenceIsStatedInThePackage) {
    const std::string licence = ReadWholeFile(std::string(QUORVINE_SOURCE_DIR) + "/LICENSE");
    EXPECT_EQ(licence.rfind("                    GNU GENERAL PUBLIC LICENSE\n"
                            "                       Version 3, 29 June 2007\n",
                            0),
              0u);
    EXPECT_NE(licence.find("END OF TERMS AND CONDITIONS"), std::string::npos) << "the full text";
    // Debian's copy is there only on some systems; where it is, the project's text must equal it
    // byte for byte.
    if (fs::exists("/usr/share/common-licenses/GPL-3")) {
        EXPECT_EQ(licence, ReadWholeFile("/usr/share/common-licenses/GPL-3"));
    }

    const std::string copyright = ReadWholeFile(m_prefix.Path() / "share/doc/quorvine/copyright");
    // The line feeds on both sides demand a whole line, not a phrase within a longer one.
    for (const char* line :
         {"\nLicense: GPL-3.0-or-later\n", "\nSPDX-License-Identifier: GPL-3.0-or-later\n",
          "\nSPDX-FileCopyrightText: 2026 the Quorvine developers\n"})
        EXPECT_NE(copyright.find(line), std::string::npos) << line;

    const std::string metainfo =
        ReadWholeFile(m_prefix.Path() / ("share/metainfo/" + APP_ID + ".metainfo.xml"));
    EXPECT_EQ(ValueAfter(metainfo, "<project_license>", "<"), "GPL-3.0-or-later");

    const CCommandOutput version =
        RunCommand(ShellQuoted((m_prefix.Path() / "bin/quorvine-export").string()) + " --version");
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out.rfind("quorvine-export (Quorvine) 1.0\n", 0), 0u) << version.out;
    EXPECT_NE(version.out.find("Licence GPL-3.0-or-later"), std::string::npos) << version.out;
}

} // namespace
