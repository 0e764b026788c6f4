// SPDX-License-Identifier: GPL-3.0-or-later
#include "AllocationCeiling.h"
#include "EarliestDate.h"
#include "MessageFile.h"
#include "MessageFileError.h"
#include "Scan.h"
#include "StoreWriter.h"
#include "TestFiles.h"
#include "TestPumps.h"
#include "Win1252Case.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <sys/mount.h>

namespace fs = std::filesystem;
namespace sw = storewriter;

namespace {

// Gives a message with a fixed sender, recipient, subject and time of 14:30, so that two messages
// of a test differ only in the date and body passed in. Tests that care about neither get 15
// August 1995 through the shorter Add, a date the default settings list.
sw::Message Dated(int year, int month, int day, const std::string& body = "Hello") {
    return sw::MakeMessage("Subject", {"Ann", "70000,101"}, {"Bob", "71111,111"},
                           sw::Stamp::At(year, month, day, 14, 30), sw::Text::Raw(body));
}

// A mail store in a temporary directory, built message by message.
class ScanTest : public ::testing::Test {
protected:
    // Returns the full path as text, in the form the tests compare with an entry's Path(). Callers
    // name folders they have not created, so they rely on the writer to make them; adding to a
    // path a second time replaces the message there, which SearchTest::Listed depends on.
    std::string Add(const fs::path& relative, const sw::Message& message) const {
        const fs::path path = m_dir.Path() / relative;
        sw::WriteMessageFile(path, message);
        return path.string();
    }
    std::string Add(const fs::path& relative) const { return Add(relative, Dated(1995, 8, 15)); }

    // Ends in a separator on purpose: one test joins file names straight onto it, while another
    // sets the directories without the separator to show that the scan takes both forms.
    [[nodiscard]] std::string Cabinet() const { return (m_dir.Path() / "FCABINET/").string(); }

    // Sets the two directories and nothing else. The archive switch, the thread count, the search
    // text and the earliest date keep the defaults of CScanSettings, and several tests lean on
    // those: the archive is not read and a message of 1989 is filtered by date.
    CScanSettings Settings() const {
        CScanSettings settings;
        settings.m_strFileCabinetDir = Cabinet();
        settings.m_strArchiveDir = (m_dir.Path() / "ARCHIVE/").string();
        return settings;
    }

    // Runs one scan and gives the paths of its entries in listing order. It also expects that no
    // file was skipped, so use it only for stores whose message files can be read. Directories
    // that could not be listed are not checked here, which is why a missing store simply gives an
    // empty result.
    std::vector<std::string> ScanPaths(CScanSettings settings) const {
        CEntryList entries;
        CNoPump pump;
        const CScanReport report = ScanMailStore(settings, entries, pump);
        EXPECT_TRUE(report.m_skipped.empty());
        std::vector<std::string> paths;
        for (const auto& entry : entries)
            paths.push_back(entry->Path());
        return paths;
    }

    // GoogleTest builds a new fixture for every test, so each test starts with a directory of its
    // own and no messages from another test.
    CTempDir m_dir;
};

// Everything the scan said about each file, in order.
class CRecordingObserver final : public IScanObserver {
public:
    // Holds copies instead of the pointers and references the callback receives, so the lines can
    // be examined after the scan has returned, whatever became of the header.
    struct Line {
        std::string path;
        EFileOutcome outcome;
        std::string subject; // of the header, when there was one
        std::string reason;
        CStoreFolder folder;
    };

    // Besides recording, checks two rules on every call: the header is absent exactly for skipped
    // files and files filtered by archive, and the reason is empty exactly for kept ones. A file
    // filtered by date or search must therefore bring both a header and a reason. Nothing locks
    // m_lines, so this relies on calls arriving one at a time even when the scan uses four
    // threads.
    void OnMessageFile(const std::string& path, const CStoreFolder& folder, EFileOutcome outcome,
                       const CMessageHeader* header, const std::string& reason) override {
        EXPECT_EQ(header == nullptr,
                  outcome == EFileOutcome::Skipped || outcome == EFileOutcome::FilteredByArchive);
        EXPECT_EQ(reason.empty(), outcome == EFileOutcome::Kept);
        m_lines.push_back({path, outcome, header ? header->m_strSubject : "", reason, folder});
    }
    std::vector<Line> m_lines;
};

// The files are written in an order that matches neither expected listing, so a scan that passed
// on the order of creation would fail.
TEST_F(ScanTest, VisitsArchiveBasketsAndFoldersInOrderAndNamesInByteOrder) {
    const std::string archived = Add("ARCHIVE/old.plx");
    const std::string inB = Add("FCABINET/basket.in/b.plx");
    const std::string inA = Add("FCABINET/basket.in/a.plx");
    const std::string inUpper = Add("FCABINET/basket.in/Z.plx"); // "Z" before "a"
    const std::string out = Add("FCABINET/basket.out/c.plx");
    // Within the cabinet the file names run against the folder names: Alpha holds z, Work holds m
    // and zeta holds a. Sorting by file name alone would turn the three around, so the folder has
    // to come first.
    const std::string zeta = Add("FCABINET/cabinet/zeta/a.plx");
    const std::string alpha = Add("FCABINET/cabinet/Alpha/z.plx");
    const std::string work = Add("FCABINET/cabinet/Work/m.plx");

    CScanSettings settings = Settings();
    EXPECT_EQ(ScanPaths(settings),
              (std::vector<std::string>{inUpper, inA, inB, out, alpha, work, zeta}))
        << "the archive switch is off";
    settings.m_bIncludeArchives = true;
    EXPECT_EQ(ScanPaths(settings),
              (std::vector<std::string>{archived, inUpper, inA, inB, out, alpha, work, zeta}));
}

// Covers the setting that counts archive files while the archive itself stays switched off: they
// reach the observer and the totals but not the entry list.
TEST_F(ScanTest, AnArchiveThatIsNotReadIsCountedFileByFileWithoutReadingIt) {
    const std::string archived = Add("ARCHIVE/a.plx");
    // Damaged, but never read: left out as what it is, a file of the archive.
    (void)m_dir.Write("ARCHIVE/b.plx", "not a message");
    const std::string kept = Add("FCABINET/basket.in/c.plx");
    CScanSettings settings = Settings();
    settings.m_bCountArchive = true;
    // Runs the same checks on one thread and on four, since the order of the observer's lines and
    // the totals must not depend on the thread count.
    for (const unsigned threads : {1u, 4u}) {
        SCOPED_TRACE(threads);
        settings.m_nThreads = threads;
        CEntryList entries;
        CRecordingObserver observer;
        // The limit of 100 lies far above the three files, so this pump never stops the scan and
        // serves only to record the total it is told.
        CStopAfterFilesPump pump(100);
        const CScanReport report = ScanMailStore(settings, entries, pump, &observer);
        // An ASSERT and not an EXPECT, because the lines below index the vector and would read
        // past its end if there were fewer.
        ASSERT_EQ(observer.m_lines.size(), 3u);
        EXPECT_EQ(observer.m_lines[0].path, archived);
        EXPECT_EQ(observer.m_lines[1].path, m_dir.Path() / "ARCHIVE/b.plx");
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(observer.m_lines[i].outcome, EFileOutcome::FilteredByArchive);
            EXPECT_EQ(observer.m_lines[i].folder.m_kind, EFolderKind::Archive);
        }
        EXPECT_EQ(observer.m_lines[2].outcome, EFileOutcome::Kept);
        ASSERT_EQ(entries.size(), 1u);
        EXPECT_EQ((*entries.begin())->Path(), kept);
        // The proof that b.plx was not opened: its content is no message, so reading it would have
        // put it on the skipped list.
        EXPECT_TRUE(report.m_skipped.empty());
        // The count takes in the archive's two files as well, so here it is 3 while the entry list
        // holds 1. The pump's total below follows the same count.
        EXPECT_EQ(report.m_nMessageFiles, 3u);
        EXPECT_EQ(pump.m_nTotal, 3u);
    }
    // An archive that is not there was not asked for: nothing is said of it.
    fs::remove_all(m_dir.Path() / "ARCHIVE");
    CEntryList entries;
    CRecordingObserver observer;
    // The settings still carry four threads from the last pass of the loop. With the archive
    // switched on, a missing directory would be named as unreadable; when it is only to be
    // counted, it is passed over in silence.
    const CScanReport report = ScanMailStore(settings, entries, NoPump(), &observer);
    EXPECT_TRUE(report.m_unreadable.empty());
    EXPECT_EQ(entries.size(), 1u);
}

// Two spellings of the in-basket and two of the cabinet stand side by side in one store, which
// needs a file system that tells case apart. Both spellings must be read and give the same kind.
// Only cabinet folders carry a name, spelled as on disk; for the baskets and the archive it stays
// empty.
TEST_F(ScanTest, EveryEntryAndTheObserverKnowTheFolderOfTheFile) {
    const struct {
        const char* path;
        CStoreFolder folder;
    } cases[] = {
        {"ARCHIVE/x.plx", {EFolderKind::Archive, ""}},
        {"FCABINET/basket.in/x.plx", {EFolderKind::InBasket, ""}},
        {"FCABINET/BASKET.IN/y.plx", {EFolderKind::InBasket, ""}},
        {"FCABINET/BASKET.OUT/x.plx", {EFolderKind::OutBasket, ""}},
        {"FCABINET/cabinet/Work Notes/x.plx", {EFolderKind::Cabinet, "Work Notes"}},
        {"FCABINET/Cabinet/Work Notes/y.plx", {EFolderKind::Cabinet, "Work Notes"}},
        {"FCABINET/cabinet/zeta/x.plx", {EFolderKind::Cabinet, "zeta"}},
    };
    for (const auto& c : cases)
        Add(c.path);
    CScanSettings settings = Settings();
    settings.m_bIncludeArchives = true;
    for (const unsigned threads : {1u, 4u}) {
        SCOPED_TRACE(threads);
        settings.m_nThreads = threads;
        // The folder of an entry must not depend on whether someone is watching, so the scan runs
        // once without an observer and once with one.
        for (const bool observed : {false, true}) {
            SCOPED_TRACE(observed);
            CEntryList entries;
            CRecordingObserver observer;
            (void)ScanMailStore(settings, entries, NoPump(), observed ? &observer : nullptr);
            // Keyed by path, so the check by path does not depend on the listing order. Two
            // entries for one file would fall together here, and the size check below would then
            // come out short if another file were missing.
            std::map<std::string, CStoreFolder> folders;
            for (const CMessageEntry* entry : entries)
                folders[entry->Path()] = {entry->FolderKind(), std::string(entry->FolderName())};
            // Must come before the lookups: operator[] adds a default folder for a path it does
            // not know, so the size would no longer tell how many entries the scan gave.
            ASSERT_EQ(folders.size(), std::size(cases));
            for (const auto& c : cases)
                EXPECT_EQ(folders[(m_dir.Path() / c.path).string()], c.folder) << c.path;
            for (const auto& line : observer.m_lines)
                EXPECT_EQ(line.folder, folders[line.path]) << line.path;
            // Without an observer the recorder was never handed over, so it must have stayed
            // empty, and the loop above it had nothing to compare.
            EXPECT_EQ(observer.m_lines.size(), observed ? std::size(cases) : 0u);
        }
    }
}

// Three files are to be listed, with the extension in lower, upper and mixed case. What follows
// them is one example for each way a file or directory can fall outside the store.
TEST_F(ScanTest, ReadsOnlyMessageFilesOfTheStoresOwnFolders) {
    const std::string kept = Add("FCABINET/basket.in/kept.plx");
    const std::string keptUpper = Add("FCABINET/basket.in/KEPT2.PLX");
    const std::string inFolder = Add("FCABINET/cabinet/Work/m.Plx");
    Add("FCABINET/basket.in/.hidden.plx");
    Add("FCABINET/basket.in/note.txt");
    Add("FCABINET/basket.in/m.plx.bak");
    Add("FCABINET/basket.in/dir.plx/inside.plx"); // a directory named *.plx
    Add("FCABINET/cabinet/loose.plx");            // not in a folder
    Add("FCABINET/cabinet/Work/Sub/deeper.plx");  // folders are not recursive
    Add("FCABINET/cabinet/.secret/hidden.plx");   // a hidden folder
    Add("FCABINET/other/m.plx");                  // not a folder of the store
    Add("FCABINET/loose.plx");
    // A directory that is hidden and also bears the extension as its whole name: it must be taken
    // neither for a message nor for a folder.
    fs::create_directories(m_dir.Path() / "FCABINET/basket.in/.plx");

    // KEPT2 comes before kept because capitals precede small letters in byte order. ScanPaths also
    // expects an empty skipped list, so the other files are left out silently and not reported as
    // failures.
    EXPECT_EQ(ScanPaths(Settings()), (std::vector<std::string>{keptUpper, kept, inFolder}));
}

// Names on disk are matched whatever their case, but the paths of the entries keep the spelling
// found there.
TEST_F(ScanTest, FindsAStoreInUpperCaseNamesAndDirectoriesWithoutTheirSeparator) {
    const std::string in = Add("FCABINET/BASKET.IN/A.PLX");
    const std::string out = Add("FCABINET/Basket.Out/B.PLX");
    const std::string folder = Add("FCABINET/CABINET/FOLDER/C.PLX");
    const std::string archived = Add("ARCHIVE/D.PLX");
    CScanSettings settings;
    settings.m_strFileCabinetDir = (m_dir.Path() / "FCABINET").string();
    settings.m_strArchiveDir = (m_dir.Path() / "ARCHIVE").string();
    settings.m_bIncludeArchives = true;
    EXPECT_EQ(ScanPaths(settings), (std::vector<std::string>{archived, in, out, folder}));
    // Shows that the path compared above has exactly one separator after FCABINET. The scan
    // therefore had to supply the one missing from the settings to produce an equal path.
    EXPECT_EQ(in, Cabinet() + "BASKET.IN/A.PLX");
}

// Two files that fail in different ways, one while being read and one while being opened, stand
// between two good ones. The scan must go on after both and list the skipped files in the order it
// met them.
TEST_F(ScanTest, SkipsFilesThatCannotBeReadAndListsTheRest) {
    const std::string first = Add("FCABINET/basket.in/a.plx");
    sw::Message cut = Dated(1995, 8, 15);
    // Leaves only the first 20 bytes of the message, too few for its header, so the file fails
    // even though no search text is set.
    cut.damage.cutAt = 20;
    const std::string damaged = Add("FCABINET/basket.in/b.plx", cut);
    const std::string dangling = (m_dir.Path() / "FCABINET/basket.in/c.plx").string();
    // A link whose target does not exist. It appears in the directory's listing like a file, and
    // only opening it fails, hence the system's own error text in the expected reason.
    fs::create_symlink(m_dir.Path() / "nowhere.plx", dangling);
    const std::string last = Add("FCABINET/basket.out/d.plx");

    CScanSettings settings = Settings();
    CEntryList entries;
    CNoPump pump;
    CRecordingObserver observer;
    const CScanReport report = ScanMailStore(settings, entries, pump, &observer);

    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ((*entries.begin())->Path(), first);
    EXPECT_EQ((*std::next(entries.begin()))->Path(), last);
    ASSERT_EQ(report.m_skipped.size(), 2u);
    EXPECT_EQ(report.m_skipped[0].m_strPath, damaged);
    EXPECT_NE(report.m_skipped[0].m_strReason.find("cut short"), std::string::npos);
    EXPECT_EQ(report.m_skipped[1].m_strPath, dangling);
    EXPECT_EQ(report.m_skipped[1].m_strReason, "cannot be opened: No such file or directory");
    ASSERT_EQ(observer.m_lines.size(), 4u);
    EXPECT_EQ(observer.m_lines[1].outcome, EFileOutcome::Skipped);
    EXPECT_EQ(observer.m_lines[1].reason, report.m_skipped[0].m_strReason);
}

// Four files, one for each outcome possible here without the archive: kept, filtered by date,
// filtered by search and skipped. Their names fix the order in which the outcomes arrive.
TEST_F(ScanTest, TellsTheObserverWhatBecameOfEveryFile) {
    const std::string kept = Add("FCABINET/basket.in/a.plx", Dated(1995, 8, 15, "find ME"));
    // This body contains the search text too, so the outcome by date shows that the date is tested
    // before the search.
    const std::string old = Add("FCABINET/basket.in/b.plx", Dated(1989, 12, 31, "find me"));
    const std::string other = Add("FCABINET/basket.in/c.plx", Dated(1995, 8, 15, "other"));
    sw::Message claiming = Dated(1995, 8, 15, "find me");
    // The text has 7 bytes and claims 100. The header is intact, so it is the search that brings
    // the error to light: without a search text the scan would not read this far and would list
    // the message.
    claiming.parts.front().declaredLength = 100; // more text than the file holds
    const std::string damaged = Add("FCABINET/basket.in/d.plx", claiming);
    CScanSettings settings = Settings();
    settings.m_strSearch = "me";
    CEntryList entries;
    CNoPump pump;
    CRecordingObserver observer;
    const CScanReport report = ScanMailStore(settings, entries, pump, &observer);

    ASSERT_EQ(observer.m_lines.size(), 4u);
    EXPECT_EQ(observer.m_lines[0].path, kept);
    EXPECT_EQ(observer.m_lines[0].outcome, EFileOutcome::Kept);
    EXPECT_EQ(observer.m_lines[0].subject, "Subject");
    EXPECT_EQ(observer.m_lines[1].path, old);
    EXPECT_EQ(observer.m_lines[1].outcome, EFileOutcome::FilteredByDate);
    EXPECT_EQ(observer.m_lines[2].path, other);
    EXPECT_EQ(observer.m_lines[2].outcome, EFileOutcome::FilteredBySearch);
    EXPECT_EQ(observer.m_lines[3].path, damaged);
    EXPECT_EQ(observer.m_lines[3].outcome, EFileOutcome::Skipped);
    // rfind with position 0 can only match at the start, so this asks whether the reason begins
    // with these words. The rest of the message is left open and printed on failure.
    EXPECT_EQ(
        observer.m_lines[3].reason.rfind("cut short in a part's content: 100 bytes needed", 0), 0u)
        << observer.m_lines[3].reason;
    ASSERT_EQ(report.m_skipped.size(), 1u);
    EXPECT_EQ(report.m_skipped[0].m_strPath, damaged);
    EXPECT_EQ(report.m_skipped[0].m_strReason, observer.m_lines[3].reason);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ((*entries.begin())->Path(), kept);
}

// With n files on one thread the pump runs n - 1 times: not at all for one file, twice for three.
// The counter is not reset between the two scans, which works because the first leaves it at 0.
TEST_F(ScanTest, LetsThePumpRunBetweenFilesButNotBeforeTheFirst) {
    // On one thread exactly so; several threads also let it run while they
    // wait for a file (ScanWorkersTest).
    CScanSettings settings = Settings();
    settings.m_nThreads = 1;
    CEntryList entries;
    CCountingPump pump;
    Add("FCABINET/basket.in/a.plx");
    (void)ScanMailStore(settings, entries, pump);
    EXPECT_EQ(pump.m_nRuns, 0);
    Add("FCABINET/basket.in/b.plx");
    Add("FCABINET/basket.in/c.plx");
    entries.Clear();
    (void)ScanMailStore(settings, entries, pump);
    EXPECT_EQ(pump.m_nRuns, 2);
}

// Neither directory exists, and the scan must return normally with an empty list instead of
// throwing. What the report says about such directories is checked in the next test.
TEST_F(ScanTest, AMissingStoreGivesNoMessages) {
    CScanSettings settings = Settings();
    settings.m_bIncludeArchives = true;
    EXPECT_TRUE(ScanPaths(settings).empty());
}

// Only directories the settings ask for are named: a missing archive counts as a problem when it
// is switched on and is ignored otherwise. When both fail, the archive comes first, as in the
// order of the scan.
TEST_F(ScanTest, NamesTheDirectoriesItCannotListWithTheReason) {
    // A file where a directory should be cannot be listed either.
    (void)m_dir.Write("NOTADIR", "x");
    const struct {
        const char* cabinet;
        const char* archive;
        bool includeArchives;
        std::vector<std::pair<std::string, std::string>> unreadable;
    } cases[] = {
        {"FCABINET/", "ARCHIVE/", false, {{"FCABINET/", "No such file or directory"}}},
        {"NOTADIR", "ARCHIVE/", false, {{"NOTADIR", "Not a directory"}}},
        {"FCABINET/",
         "NOTADIR",
         true,
         {{"NOTADIR", "Not a directory"}, {"FCABINET/", "No such file or directory"}}},
        {"STORE/", "ARCHIVE/", false, {}},
        {"STORE/", "ARCHIVE/", true, {{"ARCHIVE/", "No such file or directory"}}},
    };
    Add("STORE/basket.in/a.plx");
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.cabinet) + " " + c.archive);
        CScanSettings settings = Settings();
        // Joined as given, with or without the final separator. The expected names carry it in the
        // same way, so the report has to repeat the directory as it was set.
        settings.m_strFileCabinetDir = (m_dir.Path() / c.cabinet).string();
        settings.m_strArchiveDir = (m_dir.Path() / c.archive).string();
        settings.m_bIncludeArchives = c.includeArchives;
        CEntryList entries;
        const CScanReport report = ScanMailStore(settings, entries, NoPump());
        std::vector<std::pair<std::string, std::string>> unreadable;
        // Paths are made relative to the temporary directory, whose name differs from run to run,
        // so that they can be compared with the fixed table.
        for (const auto& problem : report.m_unreadable)
            unreadable.emplace_back(
                fs::path(problem.m_strPath).lexically_relative(m_dir.Path()).string(),
                problem.m_strReason);
        EXPECT_EQ(unreadable, c.unreadable);
        // A directory that cannot be listed adds nothing to the count of files, and the remaining
        // one is still read in full: with STORE/ both numbers are 1.
        EXPECT_EQ(report.m_nMessageFiles, entries.size());
    }
}

// A directory may be reached by several names, yet its messages must be listed once. The links
// cover three kinds of target: a directory above or equal to the one holding the link, a directory
// the scan reads anyway, and one outside the store.
TEST_F(ScanTest, PassesOverHiddenFoldersAndLinksThatLoopOrReadAFolderTwiceAndNamesThem) {
    const std::string inBasket = Add("FCABINET/basket.in/a.plx");
    const std::string work = Add("FCABINET/cabinet/Work/w.plx");
    Add("ELSEWHERE/e.plx");
    const std::string archived = Add("ARCHIVE/z.plx");
    Add("FCABINET/cabinet/.Trash/t.plx");
    const fs::path cabinet = m_dir.Path() / "FCABINET/cabinet";
    // A relative target is resolved from the directory that holds the link, so "." here is
    // FCABINET itself. In the cabinet below, ".." is FCABINET again and "." is the cabinet.
    fs::create_directory_symlink(".", m_dir.Path() / "FCABINET/basket.out");
    fs::create_directory_symlink("..", cabinet / "Loop");
    fs::create_directory_symlink(".", cabinet / "Self");
    fs::create_directory_symlink("../basket.in", cabinet / "Inbox");
    // Sorting alone would read Alias first and then pass over Work as the repeat. The expected
    // result is the reverse: the real directory keeps its messages under its own name, and the
    // link is the one named.
    fs::create_directory_symlink("Work", cabinet / "Alias"); // before Work in byte order
    fs::create_directory_symlink("../../ELSEWHERE", cabinet / "Outside");
    fs::create_directory_symlink("../../ELSEWHERE", cabinet / "Outside2");
    fs::create_directory_symlink("../../ARCHIVE", cabinet / "Kept");
    // A message read through a link is listed under the link's path, not under that of the
    // directory it points to.
    const std::string viaLink = (cabinet / "Kept/z.plx").string();
    const std::string viaOutside = (cabinet / "Outside/e.plx").string();
    // Of the links, only Outside (the first of two to ELSEWHERE) and, with
    // the archive switched off, Kept lead to messages read nowhere else.
    using CNamed = std::vector<std::pair<std::string, std::string>>;
    // In the order of the scan: the basket first, then the cabinet's folders in byte order, where
    // the dot of .Trash comes before the capitals.
    const CNamed withArchive = {
        {"FCABINET/basket.out", "a link that loops"},
        {"FCABINET/cabinet/.Trash", "a hidden folder"},
        {"FCABINET/cabinet/Alias", "a link to a directory read already"},
        {"FCABINET/cabinet/Inbox", "a link to a directory read already"},
        {"FCABINET/cabinet/Kept", "a link to a directory read already"},
        {"FCABINET/cabinet/Loop", "a link that loops"},
        {"FCABINET/cabinet/Outside2", "a link to a directory read already"},
        {"FCABINET/cabinet/Self", "a link that loops"},
    };
    CNamed withoutArchive = withArchive;
    // Index 4 is Kept, counted from 0. With the archive switched off its target is read nowhere
    // else, so Kept becomes an ordinary folder and leaves this list. A line added above it in the
    // table would shift the index.
    withoutArchive.erase(withoutArchive.begin() + 4);
    const struct {
        bool includeArchives;
        std::vector<std::string> paths; // the browser's entries
        CNamed passedOver;
    } cases[] = {
        // Without the archive, a link to it is a folder like any other.
        {false, {inBasket, viaLink, viaOutside, work}, withoutArchive},
        {true, {archived, inBasket, viaOutside, work}, withArchive},
    };
    for (const auto& c : cases) {
        for (const unsigned threads : {1u, 4u}) {
            for (const bool observed : {false, true}) {
                SCOPED_TRACE(::testing::Message()
                             << c.includeArchives << " " << threads << " " << observed);
                CScanSettings settings = Settings();
                settings.m_bIncludeArchives = c.includeArchives;
                settings.m_nThreads = threads;
                CEntryList entries;
                CRecordingObserver observer;
                const CScanReport report =
                    ScanMailStore(settings, entries, NoPump(), observed ? &observer : nullptr);
                std::vector<std::string> paths;
                for (const auto& entry : entries)
                    paths.push_back(entry->Path());
                EXPECT_EQ(paths, c.paths);
                CNamed passedOver;
                for (const CPassedOverFolder& folder : report.m_passedOver)
                    passedOver.emplace_back(
                        fs::path(folder.m_strPath).lexically_relative(m_dir.Path()).string(),
                        folder.m_strReason);
                EXPECT_EQ(passedOver, c.passedOver);
                // Folders passed over are a choice of the scan and not failures, so they must
                // appear neither here nor among the skipped files.
                EXPECT_TRUE(report.m_unreadable.empty());
                EXPECT_TRUE(report.m_skipped.empty());
            }
        }
    }
}

// The text file beside the six messages must not enter the progress: a total of 7 would mean that
// files are counted before their names are checked.
TEST_F(ScanTest, TellsItsProgressAndEndsAtAStopSayingSo) {
    for (int i = 0; i < 6; ++i)
        Add("FCABINET/basket.in/m" + std::to_string(i) + ".plx");
    (void)m_dir.Write("FCABINET/basket.in/notes.txt", "not a message");
    // 0: the scan's own choice, which for so small a store is the calling
    // thread alone.
    for (const unsigned threads : {0u, 1u, 4u}) {
        SCOPED_TRACE(threads);
        CScanSettings settings = Settings();
        settings.m_nThreads = threads;
        CEntryList entries;
        // With six files the limit of 100 is never reached, so the scan runs to its end and both
        // numbers arrive at 6.
        CStopAfterFilesPump all(100);
        CScanReport report = ScanMailStore(settings, entries, all);
        EXPECT_FALSE(report.m_bStopped);
        EXPECT_EQ(report.m_nMessageFiles, 6u);
        EXPECT_EQ(all.m_nDone, 6u);
        EXPECT_EQ(all.m_nTotal, 6u);
        // The report gives the number of threads really used, so the request for 0 comes back as
        // 1, while 1 and 4 come back unchanged.
        EXPECT_EQ(report.m_nThreads, threads == 0 ? 1 : threads);
    }
    // On one thread the stop comes at the next file (with workers, when
    // the scan next waits: ScanWorkersTest).
    CScanSettings settings = Settings();
    settings.m_nThreads = 1;
    CEntryList entries;
    CStopAfterFilesPump three(3);
    const CScanReport report = ScanMailStore(settings, entries, three);
    // A stop is not an error: the three messages read so far stay in the list, and this flag alone
    // tells the caller that the list is incomplete.
    EXPECT_TRUE(report.m_bStopped);
    EXPECT_EQ(entries.size(), 3u);
    // The total is already 6 although only three files were read, so the files are counted before
    // reading begins.
    EXPECT_EQ(three.m_nTotal, 6u);
}

// The earliest-date test against a message of 15 August 1995 unless told.
TEST(EarliestDateTest, ComparesTheMessagesDayWithTheEarliestDate) {
    // Year decides first, then month, then day, and the earliest date itself passes: 7/31/95
    // admits 15 August although 31 is more than 15, and 1/1/96 does not although its month is
    // smaller. Two-digit years from 70 on belong to the 1900s and 69 to the 2000s. A field not
    // given is taken from the message, so "9" fails only by its month.
    const struct {
        const char* earliest;
        bool passes;
        // The year byte counts from 1970: 25 is 1995, 30 is 2000 and 55 is 2025. Rows that leave
        // these three out test against 15 August 1995.
        std::uint8_t yearByte = 25, month = 8, day = 15;
    } cases[] = {
        {"8/15/95", true},
        {"8/16/95", false},
        {"8/14/95", true},
        {"7/31/95", true},
        {"1/1/96", false},
        {"010/15/95", true},  // octal: August
        {"012/1/95", false},  // octal: October
        {"07/017/95", true},  // July 15
        {"08/15/95", true},   // "08" reads as 0, then stops: month 0 of 1995
        {"0x8/0xF/95", true}, // hexadecimal
        {"0x8/0x10/95", false},
        {"264/15/95", true}, // month 264 is 8 modulo 256
        {"8/271/95", true},  // day 271 is 15
        {"8/272/95", false}, // day 16
        {"8", true},         // day and year are the message's own
        {"9", false},
        {"8/16", false}, // the message's own year
        {"", true},
        {"x/1/99", true},    // nothing read: the message's own day
        {"8/15/1995", true}, // a full year
        {"8/16/1995", false},
        {"1/1/90", true},
        {"1/1/69", false}, // 2069
        {"1/1/00", true, 30, 1, 1},
        {"12/31/99", true, 30, 1, 1}, // 1 January 2000 is after 1999
        {"12/31/99", true, 29, 12, 31},
        {"12/31/99", false, 29, 12, 30},
        {"1/1/00", false, 29, 12, 31},
        {"1/1/90", true, 55, 3, 1}, // 2025 is not hidden by the default
        {"1/1/2000", true, 30, 1, 1},
        {"1/1/70", true, 0, 1, 1},
        {"-1/1/70", false, 0, 1, 1}, // month 255 of 1970: after January
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.earliest) + " for year byte " + std::to_string(c.yearByte) +
                     ", " + std::to_string(c.month) + "/" + std::to_string(c.day));
        // Only the stamp of this header is used below; the sender is filler.
        const auto header = MakeHeader({"Ann", {}, c.yearByte, c.month, c.day});
        EXPECT_EQ(CEarliestDate(c.earliest).Admits(header->m_stamp), c.passes);
    }
}

// Builds on the store of ScanTest to ask one question of a single message, whether a given search
// lists it, by way of a complete scan and not of the search alone.
class SearchTest : public ScanTest {
protected:
    // Whether the scan of a store of this message alone lists it under the
    // search text; the text as the scan leaves it. Throws CMessageFileError
    // when the scan skips the file, which cannot be read.
    bool Listed(const sw::Message& message, std::string& search) {
        CScanSettings settings = Settings();
        settings.m_strSearch = search;
        // The same name every time, so each call replaces the message of the one before and the
        // store never holds more than one.
        const std::string path = Add("FCABINET/basket.in/m.plx", message);
        CEntryList entries;
        const CScanReport report = ScanMailStore(settings, entries, NoPump());
        if (!report.m_skipped.empty())
            throw CMessageFileError(path, report.m_skipped.front().m_strReason);
        EXPECT_LE(entries.size(), 1u);
        // Reached only when the file could be read. After an exception the caller's text is
        // unchanged.
        search = report.m_strSearch;
        return entries.size() == 1;
    }
};

TEST_F(SearchTest, FindsTheTextInCapitalsAndLeavesTheSearchUpperCased) {
    // Each row gives the body, the search as typed, the answer, and the search text after the
    // scan. In the row of other bytes the literals are split after \x7F because a hexadecimal
    // escape takes in every hexadecimal digit that follows, and would swallow the a and b. Those
    // signs border on the alphabet: a range one too wide would turn ` into @ or { into [.
    const struct {
        const char* name;
        // A std::string and not a char pointer, so that a body can contain a zero byte: "Hi", the
        // zero and "fred" make the 7 bytes given to its constructor.
        std::string body;
        std::string search;
        bool listed;
        std::string searchAfter;
    } cases[] = {
        {"no search text", "anything", "", true, ""},
        {"lower case finds capitals", "Hi, this is FRED.", "fred", true, "FRED"},
        {"lower case finds mixed case", "Hi, this is Fred.", "fred", true, "FRED"},
        {"not there", "Hi, this is Ann.", "fred", false, "FRED"},
        {"capitals find lower case", "hi, this is fred", "FRED", true, "FRED"},
        {"an accented capital is found", "caf\xC9 au lait", "caf\xE9", true, "CAF\xC9"},
        {"an accented small letter is found", "caf\xE9 au lait", "caf\xC9", true, "CAF\xC9"},
        {"other bytes are not raised",
         "`{@[~\x7F"
         "abz`{@[~ and more",
         "`{@[~\x7F"
         "ABZ`",
         true,
         "`{@[~\x7F"
         "ABZ`"},
        {"the text ends at its first zero byte", std::string("Hi\0fred", 7), "fred", false, "FRED"},
        {"the date test comes first", "", "fred", false, "fred"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sw::Message message = Dated(1995, 8, 15, c.body);
        // An empty body marks the row about the date. Its message contains the search text but is
        // too old to be listed, and the search stays in lower case because raising it waits for
        // the first message that passes the date test.
        if (c.body.empty())
            message = Dated(1980, 1, 1, "fred");
        // A copy, because Listed writes the text left by the scan back into its argument and the
        // table is const.
        std::string search = c.search;
        EXPECT_EQ(Listed(message, search), c.listed);
        EXPECT_EQ(search, c.searchAfter);
    }
}

// A store of every Windows-1252 letter in both its cases and of the letters
// and signs with no other case, one message each: a search typed in either
// case lists the letter's two messages and nothing else.
TEST_F(ScanTest, TheSearchFindsEveryLetterInEitherCase) {
    std::map<std::string, std::string> fileOf; // body -> path
    // Each capital, then ƒ, ª, µ, º, ×, ß and ÷, which have no other case.
    std::vector<std::uint8_t> letters;
    // A byte counts as a capital when lowering it changes it, so the list follows from the case
    // table and need not be spelled out. Starting at 0x41 leaves out the signs and digits before
    // A.
    for (unsigned byte = 0x41; byte < 256; ++byte) {
        if (Win1252Lower(static_cast<std::uint8_t>(byte)) != byte)
            letters.push_back(static_cast<std::uint8_t>(byte));
    }
    letters.insert(letters.end(), {0x83, 0xAA, 0xB5, 0xBA, 0xD7, 0xDF, 0xF7});
    for (const std::uint8_t b : letters) {
        // For a letter with no other case both forms are the same byte and so the same body; the
        // check on fileOf then keeps it to one message.
        for (const std::uint8_t form : {b, Win1252Lower(b)}) {
            // Braces with three characters give a three-byte string. Bodies and searches are
            // equally long, so a match must cover the whole body, and no message is found through
            // a piece of another.
            const std::string body = {'q', static_cast<char>(form), 'q'};
            if (fileOf.count(body) == 0)
                fileOf[body] = Add("FCABINET/basket.in/" + std::to_string(form) + ".plx",
                                   Dated(1995, 8, 15, body));
        }
    }
    for (const std::uint8_t b : letters) {
        for (const std::uint8_t typed : {Win1252Lower(b), b}) {
            SCOPED_TRACE(std::to_string(b) + " typed as " + std::to_string(typed));
            CScanSettings settings = Settings();
            settings.m_strSearch = {'q', static_cast<char>(typed), 'q'};
            // The capital's message is expected in any case and the small letter's only if there
            // is one: for A, typed as either A or a, these are 65.plx and 97.plx.
            std::vector<std::string> expected = {fileOf.at({'q', static_cast<char>(b), 'q'})};
            if (Win1252Lower(b) != b)
                expected.push_back(fileOf.at({'q', static_cast<char>(Win1252Lower(b)), 'q'}));
            std::vector<std::string> listed = ScanPaths(settings);
            // The scan lists names in byte order, so for E it gives 101.plx before 69.plx, while
            // the expected list starts with the capital. Sorting both leaves only the question of
            // which files were found.
            std::sort(listed.begin(), listed.end());
            std::sort(expected.begin(), expected.end());
            EXPECT_EQ(listed, expected);
        }
    }
}

// A search looks at the first part, and only if it is text. The second message still holds "Hello"
// in its later part, yet a search for it must fail. Listed would throw for a file counted as
// unreadable, so the false answer also says that both were read without error.
TEST_F(SearchTest, AMessageWithoutLoadedTextIsListedOnlyWithoutASearch) {
    sw::Message noParts = Dated(1995, 8, 15);
    noParts.parts.clear();
    sw::Message firstNotText = Dated(1995, 8, 15);
    sw::Part attachment;
    attachment.type = 1;
    attachment.declaredLength = 100;
    firstNotText.parts.insert(firstNotText.parts.begin(), attachment);
    for (const auto* message : {&noParts, &firstNotText}) {
        std::string none;
        EXPECT_TRUE(Listed(*message, none));
        std::string hello = "hello";
        EXPECT_FALSE(Listed(*message, hello));
    }
}

// The text is a little over twice the limit, with the sought words at its very end, so finding
// them takes a search that goes through to the last piece. The second pass looks for words that
// are not there, to show that a large text is not simply taken as a match.
TEST_F(SearchTest, ATextLargerThanTheMemoryLeftIsSearchedInPieces) {
    constexpr std::size_t memoryLeft = 1 << 20;
    const CAllocationCeiling ceiling(memoryLeft);
    for (const char* search : {"the end", "absent"}) {
        SCOPED_TRACE(search);
        std::string searched = search;
        const sw::Message message =
            Dated(1995, 8, 15, std::string(2 * memoryLeft, 'x') + " and THE END");
        const bool listed = Listed(message, searched);
        EXPECT_EQ(listed, std::string(search) == "the end");
    }
}

TEST_F(SearchTest, AMessageClaimingMoreTextThanItHoldsCannotBeRead) {
    // The first part is searched; a later one is still checked to be there.
    for (const std::size_t part : {0u, 1u}) {
        SCOPED_TRACE(part);
        // Made anew in each pass, so that only one of the two parts claims 1000 bytes while the
        // other is whole.
        sw::Message message = Dated(1995, 8, 15, "Hello there");
        sw::Part second;
        second.content = sw::Text::Raw("more");
        message.parts.push_back(second);
        message.parts[part].declaredLength = 1000;
        std::string none;
        EXPECT_TRUE(Listed(message, none)) << "without a search text only the header is read";
        std::string search = "hello";
        // With the second part at fault, "hello" does occur in the first, but the match does not
        // save the message: the file is still reported as unreadable.
        EXPECT_THROW(Listed(message, search), CMessageFileError);
    }
}

TEST_F(SearchTest, AnEmptySearchTextReadsNoMessageText) {
    // Header whole, details and text cut: listed as long as nothing but the
    // header is read.
    sw::Message message = Dated(1995, 8, 15, "Hello there");
    // Measured on the undamaged message, before cutAt is set, and then moved 40 bytes back from
    // the end. The header has to lie wholly before this point, which the first expectation below
    // confirms by listing the message.
    const std::size_t headerEnd = sw::EncodeMessage(message).size() - 40;
    message.damage.cutAt = headerEnd;
    std::string empty;
    EXPECT_TRUE(Listed(message, empty));
    std::string search = "hello";
    EXPECT_THROW(Listed(message, search), CMessageFileError);
}

} // namespace

// Each entry keeps the file the scan read, through a symbolic link too (not
// the link itself, which the listing names), on the scan's thread and on its
// workers: what Delete and Archive check a marked file against.
TEST_F(ScanTest, EveryEntryKeepsTheFileItWasReadFrom) {
    std::vector<std::string> paths;
    for (int i = 0; i < 200; ++i)
        paths.push_back(Add("FCABINET/basket.in/" + std::to_string(i) + ".PLX"));
    // Lies outside the store, so the scan can reach it only through LINK.PLX and it is not listed
    // a second time under its own name.
    const std::string target = Add("elsewhere/REAL.PLX");
    fs::create_symlink(target, m_dir.Path() / "FCABINET" / "basket.in" / "LINK.PLX");
    for (const unsigned threads : {1U, 4U}) {
        CScanSettings settings = Settings();
        settings.m_nThreads = threads;
        CEntryList entries;
        CNoPump pump;
        (void)ScanMailStore(settings, entries, pump);
        // The 200 files and the link. An ASSERT, since a missing entry would otherwise go
        // unnoticed in a loop that visits only those present.
        ASSERT_EQ(entries.size(), paths.size() + 1) << threads;
        for (const CMessageEntry* entry : entries) {
            const std::string path = entry->Path();
            // Looks the file up again by its path and compares it with what the scan recorded. For
            // the link this has to lead to the same target on both sides.
            EXPECT_EQ(entry->Identity(), SeenNow(path).m_id) << path;
            // Guards the comparison above: if neither side had found an identity, both would be
            // default values and equal.
            EXPECT_NE(entry->Identity(), CFileId{}) << path;
        }
    }
}

namespace {

// An overlay file system whose lower layer lies on this file system and
// whose upper one on a tmpfs of its own, without inode translation: its
// files of one directory lie on two devices, one per layer, unlike the
// directory's listing. Mounting needs root in a mount namespace that may;
// where it cannot, Reason() says why, for the test's skip.
class COverlay {
public:
    // Only makes the directories. Mounting is a step of its own because the lower layer must be
    // filled first; changing it beneath a mounted overlay has undefined results.
    explicit COverlay(const fs::path& root) : m_root(root) {
        fs::create_directories(Lower());
        fs::create_directories(m_root / "upper");
        fs::create_directories(Merged());
    }
    // Mounts it, once the lower layer is written.
    void Mount() {
        if (::mount("tmpfs", (m_root / "upper").c_str(), "tmpfs", 0, "size=4m") != 0) {
            m_strReason = std::string("no tmpfs: ") + std::strerror(errno);
            return;
        }
        // Set as soon as the tmpfs is in place, so that the destructor removes it even if the
        // overlay mount below fails.
        m_bUpper = true;
        // Made after the tmpfs is mounted, since directories made earlier would be hidden beneath
        // it. An overlay needs its upper and work directories on one file system, and both lie on
        // this tmpfs.
        fs::create_directories(m_root / "upper" / "u");
        fs::create_directories(m_root / "upper" / "w");
        // The paths go into the option string as they are, so the root must contain no comma or
        // colon, which separate options and lower layers.
        const std::string options = "lowerdir=" + Lower().string() +
                                    ",upperdir=" + (m_root / "upper" / "u").string() +
                                    ",workdir=" + (m_root / "upper" / "w").string() + ",xino=off";
        if (::mount("overlay", Merged().c_str(), "overlay", 0, options.c_str()) != 0)
            m_strReason = std::string("no overlay file system: ") + std::strerror(errno);
        else
            m_bMounted = true;
    }
    // Unmounts in the reverse order, because the overlay keeps the tmpfs in use. The flags limit
    // it to what was really mounted. In the test the object is a local variable, so this runs
    // before the fixture gives up the directory around it.
    ~COverlay() {
        if (m_bMounted)
            (void)::umount(Merged().c_str());
        if (m_bUpper)
            (void)::umount((m_root / "upper").c_str());
    }
    // A copy would unmount the same two places a second time.
    COverlay(const COverlay&) = delete;
    COverlay& operator=(const COverlay&) = delete;

    [[nodiscard]] fs::path Lower() const { return m_root / "lower"; }
    [[nodiscard]] fs::path Merged() const { return m_root / "merged"; }
    [[nodiscard]] bool Mounted() const { return m_bMounted; }
    [[nodiscard]] const std::string& Reason() const { return m_strReason; }

private:
    fs::path m_root;
    bool m_bUpper = false;
    bool m_bMounted = false;
    std::string m_strReason;
};

} // namespace

// On an overlay the directory's listing tells inodes that are not its files'
// own on one device: the scan asks each file there, so that Delete and
// Archive do not take every message of it for one another program changed.
TEST_F(ScanTest, OnAnOverlayEveryEntryKeepsTheFileItWasReadFromToo) {
    COverlay overlay(m_dir.Path() / "overlay");
    const fs::path lowerIn = overlay.Lower() / "FCABINET" / "basket.in";
    for (int i = 0; i < 3; ++i)
        sw::WriteMessageFile(lowerIn / (std::to_string(i) + ".PLX"), Dated(1995, 8, 15));
    overlay.Mount();
    // Skipping leaves the test at once, but the overlay's destructor still runs and takes down a
    // tmpfs that was mounted before the overlay failed.
    if (!overlay.Mounted())
        GTEST_SKIP() << overlay.Reason();
    // Writing through the merged path makes the overlay put the new file into its upper layer. The
    // three files written before the mount stay in the lower one.
    const fs::path mergedIn = overlay.Merged() / "FCABINET" / "basket.in";
    // A message come since lies in the upper layer, on its other device.
    sw::WriteMessageFile(mergedIn / "9.PLX", Dated(1995, 8, 16));
    for (const unsigned threads : {1U, 4U}) {
        CScanSettings settings;
        // No archive directory is set, as the archive stays switched off, and the cabinet is given
        // without a final separator.
        settings.m_strFileCabinetDir = (overlay.Merged() / "FCABINET").string();
        settings.m_nThreads = threads;
        CEntryList entries;
        CNoPump pump;
        (void)ScanMailStore(settings, entries, pump);
        // Three messages from the lower layer and one from the upper, so both devices are
        // represented among the entries compared below.
        ASSERT_EQ(entries.size(), 4u) << threads;
        for (const CMessageEntry* entry : entries) {
            const std::string path = entry->Path();
            EXPECT_EQ(entry->Identity(), SeenNow(path).m_id) << path;
        }
    }
}
