// SPDX-License-Identifier: GPL-3.0-or-later
#include "ExportCommand.h"
#include "ExportStore.h"

#include <ctime>
#include <filesystem>
#include <gtest/gtest.h>
#include <string_view>

namespace fs = std::filesystem;

namespace {

// What Python reads back of the store's four readable messages, in scan
// order; a made Message-ID is shown as HASH.
constexpr const char* HANS_LETTER =
    "From: Hans Müller <70031.1234@compuserve.com>\n"
    "To: Margaret Ellison <71234.567@compuserve.com>\n"
    "Subject: Grüße aus München\n"
    "Date: Tue, 15 Aug 1995 14:30:00 -0000\n"
    "Message-ID: <950815.1430.HM@quorvine.invalid>\n"
    "Body: \"Liebe Margaret,\\n\\nFrom Munich with love.\\n>From the fair, too.\\nViele Grüße, "
    "Hans\\n\"\n";
// Two recipients share one To header, joined by a comma, and the sender has an Internet address
// rather than a CompuServe number. The digits of its Message-ID must go through WithoutHash before
// this text can match.
constexpr const char* PHOTOS =
    "From: José Muñoz <jmunoz@example.es>\n"
    "To: Margaret Ellison <71234.567@compuserve.com>, Ann Baker <70000.101@compuserve.com>\n"
    "Subject: Photos\n"
    "Date: Sat, 02 Sep 1995 09:05:00 -0000\n"
    "Message-ID: <quorvine.HASH@quorvine.invalid>\n"
    "Body: \"The photos are on their way.\\n\"\n";
// The empty To line is part of the expectation: the header reads back as present but blank. In
// scan order this message comes before DANKE although its date is later.
constexpr const char* NEW_YEAR = "From: Margaret Ellison <71234.567@compuserve.com>\n"
                                 "To: \n"
                                 "Subject: Happy new year\n"
                                 "Date: Mon, 03 Jan 2000 00:05:00 -0000\n"
                                 "Message-ID: <DUP@quorvine.invalid>\n"
                                 "Body: \"All the best!\\n\"\n";
// Its Message-ID differs from NEW_YEAR's only by the ".2", and it is the later of the two in scan
// order, so both stay distinct in one export.
constexpr const char* DANKE = "From: Margaret Ellison <71234.567@compuserve.com>\n"
                              "To: Hans Müller <70031.1234@compuserve.com>\n"
                              "Subject: Re: Grüße aus München\n"
                              "Date: Thu, 15 Aug 1996 14:30:00 -0000\n"
                              "Message-ID: <DUP.2@quorvine.invalid>\n"
                              "Body: \"Danke!\\n\"\n";

// Expected only from runs given --include-archives, which export five messages instead of four.
constexpr const char* ARCHIVED = "From: Hans Müller <70031.1234@compuserve.com>\n"
                                 "To: Margaret Ellison <71234.567@compuserve.com>\n"
                                 "Subject: Archived\n"
                                 "Date: Sun, 15 Aug 1993 14:30:00 -0000\n"
                                 "Message-ID: <quorvine.HASH@quorvine.invalid>\n"
                                 "Body: \"Old news.\\n\"\n";

// Replaces the 16 characters between "<quorvine." and "@" with HASH, so that expectations need not
// spell them out. An identifier with another length there is left alone, and the comparison then
// fails and shows it.
std::string WithoutHash(std::string text) {
    constexpr std::string_view MADE = "<quorvine.";
    constexpr std::size_t HEX_DIGITS = 16;
    // Searching on from at + 1 moves past the identifier just handled; the text still holds
    // "<quorvine." after the replacement, so starting again at the same place would never end.
    for (std::size_t at = text.find(MADE); at != std::string::npos; at = text.find(MADE, at + 1)) {
        const std::size_t hash = at + MADE.size();
        // The size test has to come first: it makes sure that the character after the 16 digits
        // exists before it is compared with "@".
        if (text.size() > hash + HEX_DIGITS && text[hash + HEX_DIGITS] == '@')
            text.replace(hash, HEX_DIGITS, "HASH");
    }
    return text;
}

// Seconds since 1970 for a time taken as UTC. timegm ignores the machine's time zone, which mktime
// would not, so the expected names and file times hold anywhere. Seconds(1995, 8, 15, 14, 30) is
// day 9357 plus 52200 seconds, which gives 808497000.
long long Seconds(int year, int month, int day, int hour, int minute) {
    std::tm time{};
    // struct tm counts years from 1900 and months from 0, so August 1995 is stored as 95 and 7.
    time.tm_year = year - 1900;
    time.tm_mon = month - 1;
    time.tm_mday = day;
    time.tm_hour = hour;
    time.tm_min = minute;
    return static_cast<long long>(::timegm(&time));
}

// GoogleTest builds a new fixture for each test, so a test may add, remove or export files without
// changing what the next one sees. The store starts with two damaged files, which is why a run
// that otherwise succeeds returns EXPORT_FILES_SKIPPED.
class ExportsTest : public ::testing::Test {
protected:
    // The damaged files are named with their reason and counted.
    void ExpectTheDamagedFilesReported() const {
        // Err() holds the messages of the latest run only, so this check must come before the test
        // calls Run again.
        const std::string err = m_store.Err();
        EXPECT_NE(
            err.find(m_store.Path("FCABINET/cabinet/Family/e.plx") + ": cut short in the subject"),
            std::string::npos)
            << err;
        EXPECT_NE(err.find(m_store.Path("FCABINET/cabinet/Family/f.plx") +
                           ": cut short in a part's content"),
                  std::string::npos)
            << err;
        // The counts and ARCHIVE_LEFT_OUT fit a run without --include-archives on the unchanged
        // store. With the archive the count is 5 and that ending is absent.
        EXPECT_NE(err.find(std::string("quorvine-export: 4 exported, 2 skipped") +
                           ARCHIVE_LEFT_OUT + "\n"),
                  std::string::npos)
            << err;
    }

    // Output goes beside the mail store, not into it: a target below m_store.Path() is refused.
    [[nodiscard]] std::string Out(const char* name) const { return m_store.Dir() + "/" + name; }

    CExportStore m_store;
};

TEST_F(ExportsTest, AnMboxReadsBackWithPythonsMailbox) {
    EXPECT_EQ(m_store.Run({"mbox", Out("mail.mbox")}), EXPORT_FILES_SKIPPED);
    ExpectTheDamagedFilesReported();
    // The envelope line has the bare sender address and a C-style date whose day is padded with a
    // space, as in "Sep  2", while the Date header writes "02 Sep". The messages follow scan
    // order, so 2000 stands before 1996.
    EXPECT_EQ(WithoutHash(ReadWithPython("mbox", Out("mail.mbox"))),
              std::string("Envelope: 70031.1234@compuserve.com Tue Aug 15 14:30:00 1995\n") +
                  HANS_LETTER + "Envelope: jmunoz@example.es Sat Sep  2 09:05:00 1995\n" + PHOTOS +
                  "Envelope: 71234.567@compuserve.com Mon Jan  3 00:05:00 2000\n" + NEW_YEAR +
                  "Envelope: 71234.567@compuserve.com Thu Aug 15 14:30:00 1996\n" + DANKE);
    const std::string mbox = FileBytes(Out("mail.mbox"));
    // Each body line that starts with "From ", with or without ">" before it, gains one ">" in the
    // file. HANS_LETTER, as read back, has one fewer on both lines, so the original text is
    // recoverable.
    EXPECT_NE(mbox.find("\n>From Munich with love.\n>>From the fair, too.\n"), std::string::npos)
        << "quoted the mboxrd way";
    EXPECT_NE(mbox.find("X-Quorvine-Path: " + m_store.Path("FCABINET/basket.in/a.plx") + "\n"),
              std::string::npos);
    EXPECT_EQ(mbox.find('\r'), std::string::npos) << "LF line ends";
}

TEST_F(ExportsTest, AMaildirReadsBackWithPythonsMailboxInAFolderPerBox) {
    EXPECT_EQ(m_store.Run({"--include-archives", "maildir", Out("Mail")}), EXPORT_FILES_SKIPPED);
    // The name is made of the message's date in seconds, a running number and the flag S for seen,
    // for example "808497000.Q000002.quorvine:2,S". The five fixed zeros make this helper right
    // for counts 1 to 9 only.
    const auto file = [](long long seconds, int count) {
        return "File: cur/" + std::to_string(seconds) + ".Q00000" + std::to_string(count) +
               ".quorvine:2,S\nDated file: True\nFlags: S\n";
    };
    // The reader lists folders by name, while the numbers show the order of writing: the archive
    // is 1 and the cabinet 5. The number runs on across folders and does not restart in each.
    EXPECT_EQ(WithoutHash(ReadWithPython("maildir", Out("Mail"))),
              "Folder: Archive\n" + file(Seconds(1993, 8, 15, 14, 30), 1) + ARCHIVED +
                  "Folder: Cabinet/Family\n" + file(Seconds(1996, 8, 15, 14, 30), 5) + DANKE +
                  "Folder: In-Basket\n" + file(Seconds(1995, 8, 15, 14, 30), 2) + HANS_LETTER +
                  "Folder: In-Basket\n" + file(Seconds(1995, 9, 2, 9, 5), 3) + PHOTOS +
                  "Folder: Out-Basket\n" + file(Seconds(2000, 1, 3, 0, 5), 4) + NEW_YEAR);
    for (const char* folder : {"Archive", "In-Basket", "Out-Basket", "Cabinet/Family"}) {
        SCOPED_TRACE(folder);
        const fs::path box = Out("Mail") + std::string("/") + folder;
        // A Maildir needs new/ even when it holds nothing, since mail readers expect all three
        // directories.
        EXPECT_TRUE(fs::is_directory(box / "new"));
        EXPECT_TRUE(fs::is_empty(box / "tmp")) << "every message went on into cur/";
    }
}

TEST_F(ExportsTest, AThunderbirdTreeReadsBackWithPythonsMailboxFolderByFolder) {
    EXPECT_EQ(m_store.Run({"--include-archives", "thunderbird", Out("Local Folders")}),
              EXPORT_FILES_SKIPPED);
    // The line break directly after "skipped" shows that ARCHIVE_LEFT_OUT is not added once
    // archives are included.
    EXPECT_NE(m_store.Err().find("quorvine-export: 5 exported, 2 skipped\n"), std::string::npos);
    const std::string read = "Status: 0001\n";
    // Cabinet holds no messages itself, yet an empty file of that name must stand beside
    // Cabinet.sbd, because Thunderbird pairs the two to show a folder with subfolders.
    EXPECT_EQ(WithoutHash(ReadWithPython("folders", Out("Local Folders"))),
              std::string("Nested: Cabinet.sbd beside its folder file: True\n") +
                  "Folder: Archive (1)\n" + read + ARCHIVED + "Folder: Cabinet (0)\n" +
                  "Folder: In-Basket (2)\n" + read + HANS_LETTER + read + PHOTOS +
                  "Folder: Out-Basket (1)\n" + read + NEW_YEAR +
                  "Folder: Cabinet.sbd/Family (1)\n" + read + DANKE);
    const std::string inBasket = FileBytes(Out("Local Folders/In-Basket"));
    // rfind with position 0 can match only at the start of the file, so this is a prefix test. It
    // pins the status line between the envelope line and the first header.
    EXPECT_EQ(inBasket.rfind("From 70031.1234@compuserve.com Tue Aug 15 14:30:00 1995\n"
                             "X-Mozilla-Status: 0001\nFrom: ",
                             0),
              0u)
        << inBasket;
}

TEST_F(ExportsTest, MboxPerFolderWritesTheSameFilesWithoutTheNesting) {
    EXPECT_EQ(m_store.Run({"--include-archives", "thunderbird", Out("tree")}),
              EXPORT_FILES_SKIPPED);
    EXPECT_EQ(m_store.Run({"--include-archives", "mbox", "--per-folder", Out("flat")}),
              EXPORT_FILES_SKIPPED);
    EXPECT_NE(m_store.Err().find("quorvine-export: 5 exported, 2 skipped\n"), std::string::npos);
    const struct {
        const char* nested;
        const char* flat;
    } folders[] = {{"Archive", "Archive"},
                   {"In-Basket", "In-Basket"},
                   {"Out-Basket", "Out-Basket"},
                   {"Cabinet.sbd/Family", "Cabinet/Family"}};
    for (const auto& folder : folders) {
        SCOPED_TRACE(folder.flat);
        std::string nested = FileBytes(Out("tree/") + folder.nested);
        // After an erase the following text moves up to at, so the search resumes there without a
        // step forward. With the status lines gone, the nested file must equal the flat one byte
        // for byte.
        for (std::size_t at = nested.find("X-Mozilla-Status: 0001\n"); at != std::string::npos;
             at = nested.find("X-Mozilla-Status: 0001\n", at))
            nested.erase(at, std::string_view("X-Mozilla-Status: 0001\n").size());
        EXPECT_EQ(FileBytes(Out("flat/") + folder.flat), nested);
    }
    EXPECT_TRUE(fs::is_directory(Out("flat/Cabinet")));
    EXPECT_FALSE(fs::exists(Out("flat/Cabinet.sbd")));
    // One file per folder needs a directory to write into, so "-" is a usage error here.
    EXPECT_EQ(m_store.Run({"mbox", "--per-folder", "-"}), EXPORT_USAGE);
    EXPECT_EQ(m_store.Run({"eml", "--per-folder", Out("x")}), EXPORT_USAGE);
    EXPECT_EQ(m_store.Err(), "quorvine-export: the option --per-folder is not one of eml's\n"
                             "Try \"quorvine-export eml --help\".\n");
}

TEST_F(ExportsTest, AnIdentifierThatIsAMsgIdIsKeptInEveryFormat) {
    // This identifier already has angle brackets and an "@", so it must come through unchanged
    // instead of being wrapped in the quorvine.invalid form.
    storewriter::Message kept = storewriter::MakeMessage(
        "Kept", {"Ann Baker", "70000,101"}, {"Bob", "71111,111"},
        storewriter::Stamp::At(1997, 5, 1, 8, 0), storewriter::BodyTextFromUtf8({"Hi"}));
    kept.messageId = "<970501.0800@compuserve.com>";
    m_store.Write("FCABINET/basket.in/k.plx", kept);
    // Reader and command share a name except for thunderbird, whose tree is read with "folders".
    const struct {
        const char* command;
        const char* reader;
    } formats[] = {
        {"mbox", "mbox"}, {"maildir", "maildir"}, {"eml", "eml"}, {"thunderbird", "folders"}};
    for (const auto& format : formats) {
        SCOPED_TRACE(format.command);
        const std::string output = Out(format.command);
        EXPECT_EQ(m_store.Run({format.command, output}), EXPORT_FILES_SKIPPED);
        const std::string read = ReadWithPython(format.reader, output);
        EXPECT_NE(read.find("Message-ID: <970501.0800@compuserve.com>\n"), std::string::npos)
            << read;
        EXPECT_NE(read.find("Message-ID: <950815.1430.HM@quorvine.invalid>\n"), std::string::npos)
            << "an identifier that is no msg-id is wrapped as before";
    }
}

TEST_F(ExportsTest, EmlFilesAreNamedFromDateAndSubjectAndClashesNumbered) {
    // Same minute and same subject as NEW_YEAR, so both messages would get the name "2000-01-03
    // 0005 Happy new year.eml" and one has to take "-2".
    m_store.Write("FCABINET/basket.out/g.plx",
                  storewriter::MakeMessage("Happy new year", {"Margaret Ellison", "71234,567"},
                                           {"Ann Baker", "70000,101"},
                                           storewriter::Stamp::At(2000, 1, 3, 0, 5),
                                           storewriter::BodyTextFromUtf8({"Cheers!"})));
    EXPECT_EQ(m_store.Run({"eml", Out("eml")}), EXPORT_FILES_SKIPPED);
    const std::string read = WithoutHash(ReadWithPython("eml", Out("eml")));
    // Listed in the order the reader gives them: "-" sorts before ".", so the numbered file
    // precedes the plain one. The colon of "Re:" becomes "_" in a file name.
    const char* names[] = {"1995-08-15 1430 Grüße aus München.eml", "1995-09-02 0905 Photos.eml",
                           "1996-08-15 1430 Re_ Grüße aus München.eml",
                           "2000-01-03 0005 Happy new year-2.eml",
                           "2000-01-03 0005 Happy new year.eml"};
    std::size_t at = 0;
    for (const char* name : names) {
        SCOPED_TRACE(name);
        // Each search starts where the last name was found, which checks the order too. After one
        // miss, at is npos and the names that follow fail as well.
        at = read.find(std::string("File: ") + name + "\nCR LF only: True\n", at);
        EXPECT_NE(at, std::string::npos) << read;
    }
    EXPECT_NE(read.find(HANS_LETTER), std::string::npos) << read;
    // The file carries the message's date as its modification time. The file clock may count from
    // another epoch than the system clock, hence the conversion by from_sys.
    EXPECT_EQ(fs::last_write_time(Out("eml") + "/1995-09-02 0905 Photos.eml"),
              fs::file_time_type::clock::from_sys(
                  std::chrono::sys_seconds(std::chrono::seconds(Seconds(1995, 9, 2, 9, 5)))));
}

TEST_F(ExportsTest, OutputIsNeverOverwrittenWithoutForceAndComesOutTheSame) {
    const struct {
        const char* command;
        const char* output;
    } cases[] = {{"mbox", "out.mbox"},
                 {"maildir", "out.maildir"},
                 {"eml", "out.eml"},
                 {"thunderbird", "out.tb"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        const std::string output = Out(c.output);
        EXPECT_EQ(m_store.Run({c.command, output}), EXPORT_FILES_SKIPPED);
        // Comparing with a std::string compares the characters; two const char pointers would
        // compare addresses.
        const std::string reader = c.command == std::string("thunderbird") ? "folders" : c.command;
        const std::string first = ReadWithPython(reader, output);
        // Only mbox yields a single file whose bytes can be kept; for the other formats this stays
        // empty and the byte comparison below is skipped.
        const std::string firstBytes = std::string(c.command) == "mbox" ? FileBytes(output) : "";

        EXPECT_EQ(m_store.Run({c.command, output}), EXPORT_FAILED);
        EXPECT_EQ(m_store.Err(), "quorvine-export: " + output +
                                     " exists already; give --force to write over it\n");

        EXPECT_EQ(m_store.Run({c.command, "--force", output}), EXPORT_FILES_SKIPPED);
        EXPECT_EQ(ReadWithPython(reader, output), first)
            << "the same messages under the same names";
        if (!firstBytes.empty()) {
            EXPECT_EQ(FileBytes(output), firstBytes) << "byte for byte";
        }
    }
    // Relies on the directory that the maildir case above left behind. A directory in the place of
    // the mbox file gets its own message, not the advice to use --force.
    EXPECT_EQ(m_store.Run({"mbox", Out("out.maildir")}), EXPORT_FAILED);
    EXPECT_EQ(m_store.Err(), "quorvine-export: " + Out("out.maildir") + " is a directory\n");
}

TEST_F(ExportsTest, NothingIsWrittenIntoTheStore) {
    // The last path spells CABINET in capitals while the store's folder is cabinet, so the refusal
    // has to hold regardless of case.
    const struct {
        const char* command;
        const char* output;
    } cases[] = {
        {"mbox", "FCABINET/basket.in/mail.mbox"},
        {"maildir", "ARCHIVE"},
        {"eml", "FCABINET/CABINET/Family/eml"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.output);
        const std::string output = m_store.Path(c.output);
        // With --force given, the refusal cannot come from the check for existing output.
        EXPECT_EQ(m_store.Run({c.command, "--force", output}), EXPORT_FAILED);
        EXPECT_EQ(m_store.Err(), "quorvine-export: " + output +
                                     " lies in the mail store, which the exporter never writes "
                                     "into\n");
    }
    EXPECT_FALSE(fs::exists(m_store.Path("FCABINET/basket.in/mail.mbox")));
    EXPECT_FALSE(fs::exists(m_store.Path("FCABINET/cabinet/Family/eml")));
}

TEST_F(ExportsTest, AStoreWithoutDamageExportsWithStatusZero) {
    fs::remove(m_store.Path("FCABINET/cabinet/Family/e.plx"));
    fs::remove(m_store.Path("FCABINET/cabinet/Family/f.plx"));
    EXPECT_EQ(m_store.Run({"mbox", Out("clean.mbox")}), EXPORT_OK);
    // The whole error text is compared, so a stray warning about any file would fail the test.
    EXPECT_EQ(m_store.Err(),
              std::string("quorvine-export: 4 exported, 0 skipped") + ARCHIVE_LEFT_OUT + "\n");
    // The second argument makes the run behave as on a terminal. The first "\r" starts the
    // progress line, and the later "\r\033[K" returns to its start and erases it. A new output
    // name is needed because the earlier file would be refused.
    EXPECT_EQ(m_store.Run({"mbox", Out("watched.mbox")}, true), EXPORT_OK);
    EXPECT_EQ(m_store.Err(), std::string("\rquorvine-export: 4 exported\r\033[Kquorvine-export: 4 "
                                         "exported, 0 skipped") +
                                 ARCHIVE_LEFT_OUT + "\n")
        << "on a terminal, the progress line goes before the summary";
}

} // namespace
