// SPDX-License-Identifier: GPL-3.0-or-later
#include "EmlWriter.h"
#include "MailBody.h"
#include "MailHeaders.h"
#include "MboxWriter.h"
#include "MessageFile.h"
#include "MessageIds.h"
#include "OutputFolder.h"
#include "Scan.h"
#include "StoreWriter.h"
#include "TestFiles.h"
#include "TestPumps.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <map>

namespace {

// Compares the parts that exported mail is built from with expected strings: header fields, dates,
// bodies, quoted From lines, message ids, file names and folder names. The formatting functions
// are called on literal input, in tables whose loop puts the case into the trace and goes on after
// a failure. Two tests go by way of the disk instead: they write store files into a temporary
// directory, then read a header back or let a scan report folders to an observer. Where message
// ids are claimed, one CMessageIds serves the whole list, so the order of the rows matters.
CStamp Stamp(int year, int month, int day, int hour, int minute) {
    return {0,
            static_cast<std::uint8_t>(minute),
            static_cast<std::uint8_t>(hour),
            static_cast<std::uint8_t>(day),
            static_cast<std::uint8_t>(month),
            static_cast<std::uint8_t>(year - 1970)};
}

std::string From(const std::string& name, const std::string& address) {
    CHeaderFolder field("From");
    AddMailbox(field, name, address);
    return field.Text();
}

TEST(MailHeadersTest, NamesAndTextsOutsideAsciiBecomeEncodedWords) {
    // The address expected when the given one holds a line break: the fingerprint of that address
    // as 16 hex digits. The text hashed here must stay the same as the one in the table's line
    // break case.
    const std::string standIn =
        "<stand-in." +
        [](const std::string& address) {
            char hex[20];
            // The digits are padded with zeros to 16, and the cast gives %llx the exact type it
            // reads.
            std::snprintf(hex, sizeof hex, "%016llx",
                          static_cast<unsigned long long>(ContentFingerprint(address)));
            return std::string(hex);
        }("x\r\nBcc: e@example.com") +
        "@quorvine.invalid>";
    // An expected text shows when plain text is not enough: "=?x?=" is ASCII, yet it is encoded,
    // since a reader would take it for an encoded word. In the folded case both blanks survive,
    // one ending the first line and one starting the next, so that unfolding gives the subject
    // back. With 41 letters before a two-byte character, the first encoded word takes the 41 and
    // the character moves undivided into the second.
    const struct {
        const char* name;
        std::string header;
        // For addresses, "70000,101" turns its comma into a dot before @compuserve.com, and an
        // INTERNET: prefix is dropped. Without an address the field becomes an empty group such as
        // "Ann:;", which is still valid syntax. The raw line break must not reach the header, or
        // "Bcc:" would begin a field of its own.
        std::string expected;
    } cases[] = {
        {"plain text", TextHeader("Subject", "Minutes of May"), "Subject: Minutes of May\n"},
        {"accented",
         TextHeader("Subject", "Gr\xC3\xBC\xC3\x9F"
                               "e"),
         "Subject: =?UTF-8?B?R3LDvMOfZQ==?=\n"},
        {"looks encoded", TextHeader("Subject", "=?x?="), "Subject: =?UTF-8?B?PT94Pz0=?=\n"},
        {"a line break", TextHeader("Subject", "a\r\nb"), "Subject: =?UTF-8?B?YQ0KYg==?=\n"},
        {"a leading blank, which a reader drops", TextHeader("Subject", " a"),
         "Subject: =?UTF-8?B?IGE=?=\n"},
        {"empty", TextHeader("Subject", ""), "Subject: \n"},
        {"long: folded at its blanks",
         TextHeader("Subject", std::string(60, 'a') + "  " + std::string(20, 'b')),
         "Subject: " + std::string(60, 'a') + " \n " + std::string(20, 'b') + "\n"},
        {"long without blanks: encoded words, each on a line of its own",
         TextHeader("X-Quorvine-Path", "/" + std::string(69, 'p')),
         "X-Quorvine-Path: =?UTF-8?B?L3BwcHBwcHBwcHBwcHBwcHBwcHBwcHBwcHBwcHBwcHBwcHBw?=\n"
         " =?UTF-8?B?cHBwcHBwcHBwcHBwcHBwcHBwcHBwcHBwcHBwcHBwcHBwcA==?=\n"},
        {"long: whole characters in each word",
         TextHeader("Subject", std::string(41, 'a') + "\xC3\xA9"),
         "Subject: =?UTF-8?B?YWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWFhYWE=?=\n"
         " =?UTF-8?B?w6k=?=\n"},
        {"atom phrase", From("Ann Baker", "70000,101"),
         "From: Ann Baker <70000.101@compuserve.com>\n"},
        {"specials quoted", From("Baker, Ann \"AB\"", "INTERNET:ann@example.com"),
         "From: \"Baker, Ann \\\"AB\\\"\" <ann@example.com>\n"},
        {"accented name", From("Ren\xE9", "r@example.fr"),
         "From: =?UTF-8?B?UmVuw6k=?= <r@example.fr>\n"},
        {"no name", From("", "70000,101"), "From: <70000.101@compuserve.com>\n"},
        {"no address", From("Ann", ""), "From: Ann:;\n"},
        {"neither", From("", " "), "From: undisclosed-recipients:;\n"},
        {"other address", From("Ann", "Ann B"), "From: Ann <\"Ann B\"@compuserve.com>\n"},
        {"dots that no atom allows", From("", "a..b@example.com"),
         "From: <\"a..b@example.com\"@compuserve.com>\n"},
        {"a line break in the address: a stand-in, the text in the display name",
         From("Ann", "x\r\nBcc: e@example.com"),
         "From: \"Ann, x\\\\x0D\\\\x0ABcc: e@example.com\"\n " + standIn + "\n"},
        {"a long name: encoded words, the address after them",
         From(std::string(50, 'n') + "\xE9", "70000,101"),
         "From: =?UTF-8?B?bm5ubm5ubm5ubm5ubm5ubm5ubm5ubm5ubm5ubm5ubm5ubm5ubm5ubm5ubm5u?=\n"
         " =?UTF-8?B?bm5ubm7DqQ==?= <70000.101@compuserve.com>\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.header, c.expected);
    }
}

TEST(MailHeadersTest, TheStampGivesTheDateWithItsWeekday) {
    // The out-of-range rows are clamped field by field, the day last against its month: month 13
    // becomes 12, hour 25 becomes 23, minute 61 becomes 59, and 30 February 1995 becomes the 28th.
    // The weekday then belongs to the clamped date.
    const struct {
        CStamp stamp;
        // In mail dates the zone -0000 says that the time is given as UTC while nothing is known
        // of the local zone.
        const char* date;
        // The mbox envelope form has no zone and pads the day with a blank, not a zero: "Jan  1".
        const char* envelope;
    } cases[] = {
        {Stamp(1995, 8, 15, 14, 30), "Tue, 15 Aug 1995 14:30:00 -0000", "Tue Aug 15 14:30:00 1995"},
        {Stamp(2000, 1, 1, 0, 0), "Sat, 01 Jan 2000 00:00:00 -0000", "Sat Jan  1 00:00:00 2000"},
        {Stamp(2004, 2, 29, 23, 59), "Sun, 29 Feb 2004 23:59:00 -0000", "Sun Feb 29 23:59:00 2004"},
        {Stamp(1970, 1, 1, 0, 0), "Thu, 01 Jan 1970 00:00:00 -0000", "Thu Jan  1 00:00:00 1970"},
        // Bytes out of range come to the nearest valid values.
        {Stamp(1995, 13, 31, 25, 61), "Sun, 31 Dec 1995 23:59:00 -0000",
         "Sun Dec 31 23:59:00 1995"},
        {Stamp(1995, 2, 30, 0, 0), "Tue, 28 Feb 1995 00:00:00 -0000", "Tue Feb 28 00:00:00 1995"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.date);
        EXPECT_EQ(FormatMailDate(c.stamp), c.date);
        EXPECT_EQ(FormatEnvelopeDate(c.stamp), c.envelope);
    }
    // 15 August 1995 is day 9357 after 1 January 1970: 9357 * 86400 + 14 * 3600 + 30 * 60 =
    // 808497000.
    EXPECT_EQ(StampSeconds(Stamp(1995, 8, 15, 14, 30)), 808497000);
}

TEST(MailBodyTest, LongLinesAndControlCharactersAreQuotedPrintable) {
    // A body without a final line feed gains one, but an empty body stays empty. Bytes past ASCII
    // alone do not call for quoted-printable; a control character does, and then "=" becomes =3D
    // and a blank at a line's end =20, since transport may strip it.
    const struct {
        const char* name;
        std::string text;
        CMailBody body;
    } cases[] = {
        {"plain", "Hello\n\nAnn", {"8bit", "Hello\n\nAnn\n"}},
        {"empty", "", {"8bit", ""}},
        {"UTF-8 stays",
         "Gr\xC3\xBC\xC3\x9F"
         "e\n",
         {"8bit", "Gr\xC3\xBC\xC3\x9F"
                  "e\n"}},
        {"a control character", "a\x01=b \n", {"quoted-printable", "a=01=3Db=20\n"}},
        {"a long line",
         std::string(1000, 'x'),
         {"quoted-printable",
          [] {
              std::string encoded;
              // Thirteen lines of 75 characters and a soft break "=" make 76, the most a
              // quoted-printable line may hold. They carry 975 of the 1000 characters, which
              // leaves 25 for the last line.
              for (int i = 0; i < 13; ++i)
                  encoded += std::string(75, 'x') + "=\n";
              return encoded + std::string(25, 'x') + "\n";
          }()}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CMailBody body = EncodeMailBody(c.text);
        EXPECT_EQ(body.m_strTransferEncoding, c.body.m_strTransferEncoding);
        EXPECT_EQ(body.m_strText, c.body.m_strText);
    }
    // A CR LF pair counts as one line end and a lone CR as one too, so the input's four line ends
    // stay four.
    EXPECT_EQ(ToLineFeeds("a\r\nb\rc\n\r\n"), "a\nb\nc\n\n");
}

TEST(MboxQuotingTest, FromLinesGainOneQuote) {
    // The target starts with text of its own to show that the function appends. The first "From a"
    // is still quoted, because the start of the input counts as the start of a line whatever the
    // target ends in.
    std::string quoted = "kept: ";
    AppendQuotingFromLines("From a\n>From b\n>>From c\nFrom:d\n From e\nx>From g\nFrom f", quoted);
    // Lines that already carry ">" before "From " gain another, so a reader that takes one off
    // gets the text back. "From:d", " From e" and "x>From g" do not match and stay as they are.
    EXPECT_EQ(quoted, "kept: >From a\n>>From b\n>>>From c\nFrom:d\n From e\nx>From g\n>From f");
}

TEST(MessageIdsTest, IdentifiersAreKeptMadeSafeAndUnique) {
    EXPECT_EQ(MessageIdLeft("950815.1430.HM", 1), "950815.1430.HM");
    // A dot stays where it stands between other characters; the second of two dots and a dot at
    // the end become %2E, as the left part of an id may have neither.
    EXPECT_EQ(MessageIdLeft("a b@c..d.", 1), "a%20b%40c.%2Ed%2E");
    // The fingerprint comes in only for a blank identifier; in the calls above, the 1 leaves no
    // trace.
    EXPECT_EQ(MessageIdLeft(" ", 0x0123456789abcdefULL), "quorvine.0123456789abcdef");
    EXPECT_NE(ContentFingerprint("the texts"), ContentFingerprint("other texts"));
    EXPECT_EQ(FormatMessageId("x"), "<x@quorvine.invalid>");
    CMessageIds ids;
    // A number that was handed out is taken as well: the third claim of "a" gets "a.3", and a
    // later message whose own id is "a.2" has to become "a.2.2".
    const char* claims[][2] = {
        {"a", "a"}, {"b", "b"}, {"a", "a.2"}, {"a", "a.3"}, {"a.2", "a.2.2"}};
    for (const auto& claim : claims)
        EXPECT_EQ(ids.Claim(claim[0]), claim[1]) << claim[0];
}

TEST(ExportNamesTest, EmlNamesHoldOnlyWhatFileNamesCan) {
    // Characters that file names cannot hold become "_" one for one, and trailing dots and blanks
    // go. The subject part ends at 80 bytes of UTF-8: after 79 letters the accented one would need
    // bytes 80 and 81, so it is left out whole.
    const struct {
        std::string subject;
        std::string name;
    } cases[] = {
        {"Minutes", "1995-08-15 1430 Minutes"},
        {"Re: a/b \\ c*?", "1995-08-15 1430 Re_ a_b _ c__"},
        {"", "1995-08-15 1430"},
        {"Wait...  ", "1995-08-15 1430 Wait"},
        {"tab\there", "1995-08-15 1430 tab_here"},
        {std::string(100, 'e'), "1995-08-15 1430 " + std::string(80, 'e')},
        {std::string(79, 'e') + "\xE9", "1995-08-15 1430 " + std::string(79, 'e')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.subject);
        CTempDir dir;
        storewriter::Message message = storewriter::MakeMessage(
            "", {"A", "1,1"}, {"B", "2,2"}, storewriter::Stamp::At(1995, 8, 15, 14, 30),
            storewriter::Text::Raw("Hi"));
        // The subject is set apart from MakeMessage so that its bytes, such as \xE9, go in as raw
        // text.
        message.subject = storewriter::Text::Raw(c.subject);
        storewriter::WriteMessageFile(dir.Path() / "m.plx", message);
        CMessageFile file((dir.Path() / "m.plx").string());
        EXPECT_EQ(EmlBaseName(CMessageHeader(file)), c.name);
    }
}

// The folder of each file as the scan tells the exporter.
class CFolderObserver final : public IScanObserver {
public:
    // The outcome is ignored, so a file is recorded even if the scan could not read it.
    void OnMessageFile(const std::string& path, const CStoreFolder& folder, EFileOutcome,
                       const CMessageHeader*, const std::string&) override {
        std::string name = OutputFolderName(folder.m_kind);
        if (folder.m_kind == EFolderKind::Cabinet)
            name += "/" + folder.m_strName;
        // The key is the path as the scan spells it, which the test must match exactly.
        m_folders[path] = name;
    }
    std::map<std::string, std::string> m_folders;
};

TEST(ExportNamesTest, EachMessageGoesToTheMaildirOfItsBox) {
    CTempDir dir;
    CScanSettings settings;
    settings.m_strFileCabinetDir = (dir.Path() / "m/FC").string();
    // This directory is given with a slash at its end and the file cabinet without one; the paths
    // reported must hold a single slash either way.
    settings.m_strArchiveDir = (dir.Path() / "m/AR/").string();
    settings.m_bIncludeArchives = true;
    const struct {
        const char* path;
        const char* folder;
    } cases[] = {
        {"m/AR/x.plx", "Archive"},
        {"m/FC/basket.in/x.plx", "In-Basket"},
        {"m/FC/BASKET.OUT/x.plx", "Out-Basket"},
        {"m/FC/cabinet/Work Notes/x.plx", "Cabinet/Work Notes"},
    };
    for (const auto& c : cases)
        storewriter::WriteMessageFile(
            dir.Path() / c.path,
            storewriter::MakeMessage("", {"A", "1,1"}, {"B", "2,2"},
                                     storewriter::Stamp::At(1995, 8, 15, 14, 30),
                                     storewriter::Text::Raw("Hi")));
    CEntryList entries;
    CFolderObserver observer;
    (void)ScanMailStore(settings, entries, NoPump(), &observer);
    // A file the scan did not report yields an empty name from operator[], which fails the
    // comparison.
    for (const auto& c : cases)
        EXPECT_EQ(observer.m_folders[(dir.Path() / c.path).string()], c.folder) << c.path;
}

} // namespace

TEST(MessageIdsTest, AnIdentifierThatIsAMsgIdIsKeptAnyOtherWrapped) {
    // An identifier that is no valid id is encoded whole, angle brackets included, and then given
    // the export's own domain. In "<.a@c>" the dot stays, because %3C now stands before it.
    const struct {
        std::string identifier;
        std::string messageId;
    } cases[] = {
        {"<950815.1430@compuserve.com>", "<950815.1430@compuserve.com>"},
        {"<a!#$%&'*+-/=?^_`{|}~@b.c>", "<a!#$%&'*+-/=?^_`{|}~@b.c>"},
        {"<x@[10.0.0.1]>", "<x@[10.0.0.1]>"},
        {"950815.1430.HM", "<950815.1430.HM@quorvine.invalid>"},
        {"<a b@c>", "<%3Ca%20b%40c%3E@quorvine.invalid>"},     // a blank
        {"<a@b> ", "<%3Ca%40b%3E%20@quorvine.invalid>"},       // a blank after it
        {"<a\x01@b>", "<%3Ca%01%40b%3E@quorvine.invalid>"},    // a control
        {"<\xE4@b>", "<%3C%E4%40b%3E@quorvine.invalid>"},      // past ASCII
        {"<a@b", "<%3Ca%40b@quorvine.invalid>"},               // no ">"
        {"<@b>", "<%3C%40b%3E@quorvine.invalid>"},             // no left part
        {"<a@>", "<%3Ca%40%3E@quorvine.invalid>"},             // no right part
        {"<a..b@c>", "<%3Ca.%2Eb%40c%3E@quorvine.invalid>"},   // dots doubled
        {"<.a@c>", "<%3C.a%40c%3E@quorvine.invalid>"},         // a dot first
        {"<a@b@c>", "<%3Ca%40b%40c%3E@quorvine.invalid>"},     // two "@"
        {"<a@[b]c>", "<%3Ca%40%5Bb%5Dc%3E@quorvine.invalid>"}, // text after the literal
        {"<a@[b\\c]>", "<%3Ca%40%5Bb%5Cc%5D%3E@quorvine.invalid>"},
        {"<a(b)@c>", "<%3Ca%28b%29%40c%3E@quorvine.invalid>"}, // no comments
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.identifier);
        // The two functions must agree: an identifier is left unchanged exactly when it passes as
        // a message id.
        EXPECT_EQ(IsMessageId(c.identifier), c.identifier == c.messageId);
        EXPECT_EQ(MessageIdOf(c.identifier, 1), c.messageId);
    }
    CMessageIds ids;
    // The number goes at the end of the left part, before the first "@", so the "@" inside the
    // literal [1@2] is not mistaken for the divider.
    const char* claims[][2] = {
        {"<a@b>", "<a@b>"},         {"<a@b>", "<a.2@b>"},
        {"<a.2@b>", "<a.2.2@b>"},   {"<x@quorvine.invalid>", "<x@quorvine.invalid>"},
        {"<x@[1@2]>", "<x@[1@2]>"}, {"<x@[1@2]>", "<x.2@[1@2]>"}};
    for (const auto& claim : claims)
        EXPECT_EQ(ids.Claim(claim[0]), claim[1]) << claim[0];
}
