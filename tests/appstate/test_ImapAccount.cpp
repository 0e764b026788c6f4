// SPDX-License-Identifier: GPL-3.0-or-later
// The export dialog's account page without a window: what its fields make,
// how they are kept in QUORVINE.INI (never the password), and what the
// summary says of an upload.
#include "AppSettings.h"
#include "ExportSummary.h"
#include "ImapAccountFields.h"
#include "SettingsDir.h"

#include <gtest/gtest.h>

namespace {

// Tests the account page's logic without a dialog or a server. Typed gives a set of fields that
// passes the check, and the tests change one part of it at a time. The fields go through
// CheckImapAccount to become an account or a refusal, and through SaveImapAccount into the
// settings file and back at the next start. The last test hands made-up upload outcomes to
// SummariseUpload and compares the sentences.
CImapAccountFields Typed() {
    CImapAccountFields fields;
    fields.m_strServer = " imap.example.com ";
    fields.m_strPort = "993";
    fields.m_strUser = "ann@example.com";
    return fields;
}

TEST(ImapAccountFieldsTest, TheFieldsMakeTheAccountOrNameTheFieldToMend) {
    // The password is passed beside the fields, not in them, so saving the fields has none to
    // write.
    const CImapAccountCheck made = CheckImapAccount(Typed(), "secret");
    // Fatal, since the account is dereferenced next; the refusal is printed to tell why there is
    // none.
    ASSERT_TRUE(made.m_account) << made.m_strRefusal;
    EXPECT_EQ(made.m_account->m_strHost, "imap.example.com");
    // The @ of the user name becomes %40, so that the one before the host stays the only
    // separator. Port 993 is the standard one for imaps and is left out.
    EXPECT_EQ(ImapUrlOf(*made.m_account), "imaps://ann%40example.com@imap.example.com/Quorvine");

    CImapAccountFields startTls = Typed();
    startTls.m_security = EImapSecurity::StartTls;
    // The leading blank is dropped, and as 1143 is not the standard port, the URL has to name it.
    // The blank inside "Old mail", by contrast, is kept as it is.
    startTls.m_strPort = " 1143";
    startTls.m_strRoot = "Old mail";
    startTls.m_strCaFile = "/etc/ca.pem";
    const CImapAccountCheck other = CheckImapAccount(startTls, "secret");
    ASSERT_TRUE(other.m_account) << other.m_strRefusal;
    EXPECT_EQ(ImapUrlOf(*other.m_account),
              "imap://ann%40example.com@imap.example.com:1143/Old mail");
    EXPECT_EQ(other.m_account->m_strCaFile, "/etc/ca.pem");

    const struct {
        // Despite its name, this spoils one field of a valid set, so each refusal has a single
        // cause. The lambdas capture nothing and so convert to a plain function pointer. The case
        // of the empty password changes no field.
        void (*mend)(CImapAccountFields&);
        const char* password;
        const char* refusal;
    } cases[] = {
        {[](CImapAccountFields& f) { f.m_strServer = "  "; }, "secret",
         "Type the name of the account's IMAP server."},
        {[](CImapAccountFields& f) { f.m_strPort = ""; }, "secret",
         "Type the server's port, a number from 1 to 65535."},
        {[](CImapAccountFields& f) { f.m_strPort = "0"; }, "secret",
         "Type the server's port, a number from 1 to 65535."},
        {[](CImapAccountFields& f) { f.m_strPort = "65536"; }, "secret",
         "Type the server's port, a number from 1 to 65535."},
        {[](CImapAccountFields& f) { f.m_strPort = "99x"; }, "secret",
         "Type the server's port, a number from 1 to 65535."},
        {[](CImapAccountFields& f) { f.m_strUser.clear(); }, "secret",
         "Type the account's user name."},
        {[](CImapAccountFields&) {}, "", "Type the account's password."},
        {[](CImapAccountFields& f) { f.m_strRoot.clear(); }, "secret",
         "Type the name of the folder that is to receive the store's folders."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.refusal);
        // A new copy for each case, or the faults would add up and the first one would hide the
        // rest.
        CImapAccountFields fields = Typed();
        c.mend(fields);
        const CImapAccountCheck check = CheckImapAccount(fields, c.password);
        EXPECT_FALSE(check.m_account);
        EXPECT_EQ(check.m_strRefusal, c.refusal);
    }
}

TEST(ImapAccountFieldsTest, ASecurityChangeMovesAStandardPortAndKeepsAnyOther) {
    // 993 and 143 are the standard ports of Tls and StartTls. An empty port or one with blanks
    // round it, such as " 993 ", counts as standard and follows the security; 1143 was chosen by
    // the user and stays. Choosing the security that already fits 993 leaves it at 993.
    const struct {
        const char* port;
        EImapSecurity security;
        const char* after;
    } cases[] = {
        {"993", EImapSecurity::StartTls, "143"}, {"143", EImapSecurity::Tls, "993"},
        {"", EImapSecurity::StartTls, "143"},    {" 993 ", EImapSecurity::StartTls, "143"},
        {"1143", EImapSecurity::Tls, "1143"},    {"993", EImapSecurity::Tls, "993"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.port);
        EXPECT_EQ(PortForSecurity(c.port, c.security), c.after);
    }
}

TEST(ImapAccountSettingsTest, TheAccountButThePasswordIsKeptAndReadBackAtStart) {
    CSettingsDir dir;
    dir.WriteIni("[Settings]\r\nEarliestMessageDate=1/1/96\r\n");
    {
        CAppSettings settings(dir.Path());
        // The file has no Imap key yet, so these are the defaults: Tls with its port 993, and a
        // root folder name.
        const CImapAccountFields defaults = settings.ImapAccount();
        EXPECT_EQ(defaults.m_strServer, "");
        EXPECT_EQ(defaults.m_strPort, "993");
        EXPECT_EQ(defaults.m_security, EImapSecurity::Tls);
        EXPECT_EQ(defaults.m_strRoot, "Quorvine");
        CImapAccountFields fields = Typed();
        fields.m_security = EImapSecurity::StartTls;
        fields.m_strPort = "143";
        // Typed has blanks round the server name; they are taken out here so that the file text
        // below does not depend on who trims them.
        fields.m_strServer = "imap.example.com";
        fields.m_strCaFile = "/etc/ca.pem";
        EXPECT_TRUE(settings.SaveImapAccount(fields));
    }
    // The date that was there first stays, the account's keys follow it, and there is no key for
    // the password.
    EXPECT_EQ(dir.ReadIni(), "[Settings]\nEarliestMessageDate=1/1/96\n"
                             "ImapServer=imap.example.com\nImapPort=143\n"
                             "ImapSecurity=STARTTLS\nImapUserName=ann@example.com\n"
                             "ImapRootFolder=Quorvine\nImapCaFile=/etc/ca.pem\n");
    // The first settings object is gone by now, so these values can only come from the file.
    const CAppSettings again(dir.Path());
    EXPECT_EQ(again.ImapAccount().m_strServer, "imap.example.com");
    EXPECT_EQ(again.ImapAccount().m_strPort, "143");
    EXPECT_EQ(again.ImapAccount().m_security, EImapSecurity::StartTls);
    EXPECT_EQ(again.ImapAccount().m_strUser, "ann@example.com");
    EXPECT_EQ(again.ImapAccount().m_strCaFile, "/etc/ca.pem");

    // A security the program does not know is the one that never starts in
    // the clear.
    dir.WriteIni("[Settings]\r\nImapSecurity=none\r\n");
    // The word "none" must not switch encryption off: it is read as Tls, the same as the default.
    EXPECT_EQ(CAppSettings(dir.Path()).ImapAccount().m_security, EImapSecurity::Tls);
}

TEST(UploadSummaryTest, CountsWhatLandedAndOfAStopWhatIsMissingAndThatItStays) {
    const std::string url = "imaps://ann@imap.example.com/Quorvine";
    CScanSettings scanned;
    scanned.m_strEarliestDate = "1/1/99";
    const std::string stays = " Unlike a file export, an upload is not taken back when it stops: "
                              "what reached the server stays there, and uploading again to the "
                              "same account finishes the job.";
    // The 8 exported are the 5 uploaded, 2 already there and 1 refused of the first case. The
    // refused message is also among the two skipped entries, so the headline says 2 - 1 = 1 file
    // skipped.
    const CExportOutcome whole{8,
                               {{"/s/a.plx", "cut short"}, {"/s/b.plx", "too large"}},
                               false,
                               {},
                               {{"/s/cabinet/.Trash", "a hidden folder"}},
                               {},
                               {}};
    const struct {
        CExportOutcome outcome;
        // Holds the counts of messages uploaded, already there and refused, then whether the
        // server was reached, then how many are still missing. Without that last number a stopped
        // upload says "the rest", with 17 it says "17 still missing". The refused count is told
        // only when it is not zero.
        CUploadOutcome upload;
        std::string headline;
        // The address is given once something is on the server, even after a stop or failure. With
        // nothing there it is empty, whether the login failed or the connection stood, and the
        // note about what stays is left out too.
        std::string target;
    } cases[] = {
        {whole,
         {{5, 2, 1}, true, std::nullopt},
         "5 messages uploaded, 2 already there, 1 file skipped, 1 refused by the server, 1 folder "
         "passed over.",
         url},
        {{1000, {}, false, {}, {}, {}, {}},
         {{1000, 0, 0}, true, std::nullopt},
         "1,000 messages uploaded, 0 already there, 0 files skipped.",
         url},
        // What the filters left out is said as an export says it.
        {{1000, {}, false, {}, {}, {}, {2, 2436, 0}},
         {{1000, 0, 0}, true, std::nullopt},
         "1,000 messages uploaded, 0 already there, 0 files skipped. Left out: 2,436 older than "
         "1/1/99 (Options > Set Earliest Date), 2 in the archive (Include Archives is off). The "
         "whole store takes in every message.",
         url},
        {{3, {}, true, {}, {}, {}, {}},
         {{3, 0, 0}, true, 17},
         "The upload was stopped: 3 messages uploaded, 0 already there, 0 files skipped; 17 still "
         "missing." +
             stays,
         url},
        {{3, {}, true, {}, {}, {}, {}},
         {{1, 2, 0}, true, std::nullopt},
         "The upload was stopped: 1 message uploaded, 2 already there, 0 files skipped; the rest "
         "still missing." +
             stays,
         url},
        {{4, {}, false, "the server went away", {}, {}, {}},
         {{4, 0, 0}, true, 1},
         "The upload failed: the server went away. 4 messages uploaded, 0 already there, 0 files "
         "skipped; 1 still missing." +
             stays,
         url},
        // Running again alone does not make a folder the server refuses.
        {{4, {}, false, "making the folder \"Q.Cabinet.X\": Mailbox name too long", {}, {}, {}},
         {{4, 0, 0, false, true}, true, 1},
         "The upload failed: making the folder \"Q.Cabinet.X\": Mailbox name too long. 4 "
         "messages uploaded, 0 already there, 0 files skipped; 1 still missing. Unlike a file "
         "export, an upload is not taken back when it stops: what reached the server stays "
         "there, and uploading again finishes the job once the server takes the folder named "
         "above, or into another folder.",
         url},
        {{0, {}, false, "the server refused the login", {}, {}, {}},
         {{0, 0, 0}, false, std::nullopt},
         "The upload failed: the server refused the login. Nothing was uploaded.",
         ""},
        // Connected, but failed before a message reached the server.
        {{0, {}, false, "cannot make the folder Quorvine", {}, {}, {}},
         {{0, 0, 0}, true, 2},
         "The upload failed: cannot make the folder Quorvine. Nothing was uploaded.",
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.headline);
        // The scan settings supply the date that the left-out sentence quotes, 1/1/99.
        const CExportSummary summary = SummariseUpload(c.outcome, c.upload, scanned, url);
        EXPECT_EQ(summary.m_strHeadline, c.headline);
        EXPECT_EQ(summary.m_strTarget, c.target);
        EXPECT_EQ(summary.m_strFolder, "") << "there is no folder to open";
    }
    // The details keep both skipped entries, the refused one included, although the headline
    // counts them apart; the folder passed over comes last.
    EXPECT_EQ(SummariseUpload(whole, {{5, 2, 1}, true, std::nullopt}, scanned, url).m_details,
              (std::vector<std::string>{"/s/a.plx: cut short", "/s/b.plx: too large",
                                        "/s/cabinet/.Trash: a hidden folder; passed over"}));
}

} // namespace
