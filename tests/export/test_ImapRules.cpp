// SPDX-License-Identifier: GPL-3.0-or-later
// The upload's rules without a server: the account's address, the folder
// names the server is given, and the match that passes over what a
// stopped run already uploaded.
#include "ImapAccount.h"
#include "ImapFolders.h"
#include "ImapLanes.h"
#include "ImapWriter.h"
#include "MessageFile.h"
#include "StoreWriter.h"
#include "TestFiles.h"

#include <atomic>
#include <gtest/gtest.h>
#include <map>
#include <mutex>
#include <set>
#include <thread>

namespace {

TEST(ImapUrl, ReadsEveryPartAndRefusesWhatIsNoAccount) {
    struct CCase {
        const char* url;
        bool ok;
        EImapSecurity security;
        const char* host;
        unsigned port;
        const char* user;
        const char* root;
    } const cases[] = {
        {"imaps://ann@mail.example.org", true, EImapSecurity::Tls, "mail.example.org", 993, "ann",
         "Quorvine"},
        {"imap://ann%40example.org@h:1143/Old%20Mail/", true, EImapSecurity::StartTls, "h", 1143,
         "ann@example.org", "Old Mail"},
        {"imaps://ann@[::1]:994/R", true, EImapSecurity::Tls, "::1", 994, "ann", "R"},
        {"http://ann@h", false, {}, "", 0, "", ""},
        {"imaps://h", false, {}, "", 0, "", ""},
        {"imaps://a@b@h", false, {}, "", 0, "", ""},
        {"imaps://ann@h:0", false, {}, "", 0, "", ""},
        {"imaps://ann@h:99999", false, {}, "", 0, "", ""},
        {"imaps://ann@h:", false, {}, "", 0, "", ""},
        {"imaps://an%4@h", false, {}, "", 0, "", ""},
        {"imaps://ann@", false, {}, "", 0, "", ""},
    };
    for (const CCase& c : cases) {
        SCOPED_TRACE(c.url);
        std::string failure;
        const std::optional<CImapAccount> account = ParseImapUrl(c.url, failure);
        ASSERT_EQ(account.has_value(), c.ok) << failure;
        if (!c.ok) {
            EXPECT_FALSE(failure.empty());
            continue;
        }
        EXPECT_EQ(account->m_security, c.security);
        EXPECT_EQ(account->m_strHost, c.host);
        EXPECT_EQ(account->m_nPort, c.port);
        EXPECT_EQ(account->m_strUser, c.user);
        EXPECT_EQ(account->m_strRoot, c.root);
        std::string again;
        EXPECT_EQ(ParseImapUrl(ImapUrlOf(*account), again)->m_strUser, c.user);
    }
}

TEST(ImapFolderNames, AreModifiedUtf7) {
    const struct {
        const char* utf8;
        const char* imap;
    } cases[] = {
        {"Family", "Family"},
        {"R&D", "R&-D"},
        {"Fam\xC3\xAD"
         "lia",
         "Fam&AO0-lia"},
        {"\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E", "&ZeVnLIqe-"},
        {"\xF0\x9F\x93\xA7", "&2D3c5w-"},
        {"Caf\xE9", "Caf&AOk-"}, // Windows-1252, as the store's names may be
    };
    for (const auto& c : cases)
        EXPECT_EQ(ModifiedUtf7(c.utf8), c.imap) << c.utf8;
}

TEST(ImapFolderNames, KeepEachCabinetFolderApartAndFreeOfWhatTheServerReads) {
    CImapFolders folders("Old/Mail", '.');
    EXPECT_EQ(folders.NameOf({EFolderKind::InBasket, ""}), "Old.Mail.In-Basket");
    EXPECT_EQ(folders.NameOf({EFolderKind::Cabinet, "a.b%c*"}), "Old.Mail.Cabinet.a_b_c_");
    EXPECT_EQ(folders.NameOf({EFolderKind::Cabinet, "Work"}), "Old.Mail.Cabinet.Work");
    EXPECT_EQ(folders.NameOf({EFolderKind::Cabinet, "WORK"}), "Old.Mail.Cabinet.WORK-2");
    const std::vector<std::string> levels{"Old", "Old.Mail", "Old.Mail.Cabinet",
                                          "Old.Mail.Cabinet.Work"};
    EXPECT_EQ(folders.LevelsOf({EFolderKind::Cabinet, "Work"}), levels);
}

TEST(ImapFolderNames, AreUtf8WhereTheServerEnabledItAndModifiedUtf7Otherwise) {
    const struct {
        bool utf8;
        const char* name;
    } cases[] = {
        {false, "R&-D.Caf&AOk-.Cabinet.Fam&AO0-lia"},
        {true, "R&D.Caf\xC3\xA9.Cabinet.Fam\xC3\xADlia"},
    };
    for (const auto& c : cases) {
        // The root's byte 0xE9 is Windows-1252, as a store's names may be.
        CImapFolders folders("R&D/Caf\xE9", '.', c.utf8);
        EXPECT_EQ(folders.NameOf({EFolderKind::Cabinet, "Fam\xC3\xADlia"}), c.name) << c.utf8;
    }
}

// A server in memory: what was appended, the messages of each command it
// was given, and a folder read as given. A message that says "too big" is
// refused, and a batch that holds one.
class CFakeServer final : public IImapServer {
public:
    explicit CFakeServer(std::vector<CServerMessage> held, bool many = false)
        : m_held(std::move(held)), m_bMany(many) {}
    char Delimiter() override { return '/'; }
    bool Utf8Names() const override { return false; }
    void EnsureFolder(const std::string& /*name*/) override {}
    std::vector<CServerMessage> ReadFolder(const std::string& /*name*/) override { return m_held; }
    void Append(const std::string& name, const std::string& bytes, long long /*seconds*/) override {
        m_batches->push_back(1);
        if (bytes.find("too big") != std::string::npos)
            throw CImapError(CImapError::EKind::Message, "the server refused the message");
        m_appended->push_back(name + ": " + bytes);
    }
    bool AppendsMany() const override { return m_bMany; }
    void AppendAll(const std::string& name, const std::vector<CNewMessage>& messages) override {
        m_batches->push_back(messages.size());
        for (const CNewMessage& message : messages) {
            if (message.m_strText.find("too big") != std::string::npos)
                throw CImapError(CImapError::EKind::Message, "the server refused the messages");
        }
        for (const CNewMessage& message : messages)
            m_appended->push_back(name + ": " + message.m_strText);
    }
    std::vector<CServerMessage> m_held;
    bool m_bMany;
    std::shared_ptr<std::vector<std::string>> m_appended =
        std::make_shared<std::vector<std::string>>();
    std::shared_ptr<std::vector<std::size_t>> m_batches =
        std::make_shared<std::vector<std::size_t>>();
};

// Items of one stored message's header, their texts given apart.
class CItems {
public:
    void Write(IMessageWriter& writer, const CStoreFolder& folder, const std::string& text) {
        std::string bytes = text;
        CExportItem item{m_header, m_strPath, folder, bytes, 0600, 0700};
        writer.Write(item);
    }

private:
    static CMessageHeader HeaderIn(const CTempDir& dir) {
        const std::string stored = (dir.Path() / "a.plx").string();
        storewriter::WriteMessageFile(
            stored, storewriter::MakeMessage("Hi", {"Ann", "70000,101"}, {"Bob", "71111,111"},
                                             storewriter::Stamp::At(1995, 8, 15, 14, 30),
                                             storewriter::Text::Raw("Hi@b\n")));
        CMessageFile file(stored);
        return CMessageHeader(file);
    }

    CTempDir m_dir;
    CMessageHeader m_header{HeaderIn(m_dir)};
    std::string m_strPath = "a.plx";
};

TEST(ImapWriter, PassesOverOnlyWhatMatchesOneOnTheServerOnce) {
    const std::string text =
        "Message-ID: <same@x>\r\nDate: Tue, 15 Aug 1995 14:30:00\r\n -0000\r\n\r\nHi\r\n";
    const CServerMessage there = ServerMessageOf(text);
    EXPECT_EQ(there.m_strMessageId, "<same@x>");
    EXPECT_EQ(there.m_strDate, "Tue, 15 Aug 1995 14:30:00 -0000");
    // The same, whether the server takes one message at a time or a batch
    // that it refuses as one for the message it will not take.
    for (const bool many : {false, true}) {
        SCOPED_TRACE(many ? "batches" : "one at a time");
        auto server = std::make_unique<CFakeServer>(std::vector<CServerMessage>{there}, many);
        const auto appended = server->m_appended;
        const auto batches = server->m_batches;
        CUploadCounts counts;
        std::vector<std::string> refused;
        CImapWriter writer(
            std::move(server), nullptr, 1, "Quorvine", counts,
            [&](const std::string& path, const std::string&) { refused.push_back(path); });
        CItems items;
        for (const std::string& bytes : {text, text, text + "too big", text + "other"})
            items.Write(writer, {EFolderKind::InBasket, ""}, bytes);
        writer.Finish();
        // Two stored messages that share the one on the server: one is
        // there, the other is uploaded; one differs in size; one is
        // refused.
        EXPECT_EQ(counts.m_nAlreadyThere, 1U);
        EXPECT_EQ(counts.m_nUploaded, 2U);
        EXPECT_EQ(counts.m_nRefused, 1U);
        EXPECT_EQ(refused, std::vector<std::string>{"a.plx"});
        const std::string in = "Quorvine/In-Basket: ";
        EXPECT_EQ(*appended, (std::vector<std::string>{in + text, in + text + "other"}));
        const std::vector<std::size_t> commands =
            many ? std::vector<std::size_t>{3, 1, 1, 1} : std::vector<std::size_t>{1, 1, 1};
        EXPECT_EQ(*batches, commands);
    }
}

TEST(ImapWriter, ABatchHoldsOneFolderAndAFewHundredMessagesAtMost) {
    auto server = std::make_unique<CFakeServer>(std::vector<CServerMessage>{}, true);
    const auto appended = server->m_appended;
    const auto batches = server->m_batches;
    CUploadCounts counts;
    CImapWriter writer(std::move(server), nullptr, 1, "Quorvine", counts, nullptr);
    CItems items;
    const std::string small = "Subject: s\r\n\r\nHi\r\n";
    for (int i = 0; i < 450; ++i)
        items.Write(writer, {EFolderKind::InBasket, ""}, small + std::to_string(i));
    // A message of a megabyte and a half fills the batch, which the next
    // does not fit.
    const std::string large = small + std::string(1536U << 10U, 'x');
    for (int i = 0; i < 2; ++i)
        items.Write(writer, {EFolderKind::OutBasket, ""}, large);
    items.Write(writer, {EFolderKind::InBasket, ""}, small);
    writer.Finish();
    EXPECT_EQ(*batches, (std::vector<std::size_t>{200, 200, 50, 1, 1, 1}));
    EXPECT_EQ(counts.m_nUploaded, 453U);
    ASSERT_EQ(appended->size(), 453U);
    EXPECT_EQ(appended->back(), "Quorvine/In-Basket: " + small);
}

TEST(ImapWriter, ACancelHeardBeforeABatchLeavesItAndThoseAfterItUnsent) {
    auto server = std::make_unique<CFakeServer>(std::vector<CServerMessage>{}, true);
    const auto batches = server->m_batches;
    CUploadCounts counts;
    // Asked once the first batch is in, as the writer's lane asks before
    // each: the scan has given every message by then.
    CImapWriter writer(std::move(server), nullptr, 1, "Quorvine", counts, nullptr,
                       [&batches] { return !batches->empty(); });
    CItems items;
    // Heard by a lane, the cancel is thrown by the next call.
    const auto upload = [&] {
        for (int i = 0; i < 1000; ++i)
            items.Write(writer, {EFolderKind::InBasket, ""},
                        "Subject: " + std::to_string(i) + "\r\n");
        writer.Finish();
    };
    EXPECT_THROW(upload(), CImapError);
    writer.Abandon();
    EXPECT_EQ(*batches, std::vector<std::size_t>{200});
    EXPECT_EQ(counts.m_nUploaded, 200U);
    EXPECT_TRUE(counts.m_bCancelled);
}

TEST(ImapLanes, RunEveryJobOnTheConnectionsTheServerGaveAndStopAtAFailure) {
    // The server turns the third connection away: three lanes carry it.
    std::atomic<int> asked{0};
    const CServerMaker more = [&]() -> std::unique_ptr<IImapServer> {
        if (++asked == 2)
            throw CImapError(CImapError::EKind::Login, "too many connections");
        return std::make_unique<CFakeServer>(std::vector<CServerMessage>{});
    };
    // Five folders' jobs: one folder's run one at a time, in order.
    std::mutex mutex;
    std::set<const IImapServer*> used;
    std::map<int, int> last; // by folder, the last job run
    std::set<int> running;   // folders with a job being run
    bool overlapped = false;
    bool outOfOrder = false;
    int ran = 0;
    {
        CImapLanes lanes(std::make_unique<CFakeServer>(std::vector<CServerMessage>{}), more, 4);
        for (int i = 0; i < 500; ++i) {
            const int folder = i % 5;
            lanes.Give(
                [&, i, folder](IImapServer& server) {
                    {
                        const std::lock_guard lock(mutex);
                        used.insert(&server);
                        overlapped = overlapped || !running.insert(folder).second;
                        outOfOrder = outOfOrder || (last.contains(folder) && last[folder] > i);
                        last[folder] = i;
                    }
                    std::this_thread::yield();
                    const std::lock_guard lock(mutex);
                    running.erase(folder);
                    ++ran;
                },
                100, "F" + std::to_string(folder));
        }
        int called = 0;
        lanes.Call([&](IImapServer&) { called = 1; }, "F0");
        EXPECT_EQ(called, 1);
        lanes.Finish();
    }
    EXPECT_FALSE(overlapped);
    EXPECT_FALSE(outOfOrder);
    EXPECT_EQ(ran, 500);
    EXPECT_EQ(asked.load(), 3);
    EXPECT_LE(used.size(), 3U);

    // A job that fails drops those that wait; the giver is told.
    CImapLanes lanes(std::make_unique<CFakeServer>(std::vector<CServerMessage>{}), more, 4);
    std::atomic<int> after{0};
    const auto give = [&] {
        lanes.Give([](IImapServer&) { throw CImapError(CImapError::EKind::Connection, "lost"); }, 0,
                   "F");
        for (int i = 0; i < 10000; ++i)
            lanes.Give([&](IImapServer&) { ++after; }, 0, "F" + std::to_string(i % 3));
    };
    EXPECT_THROW(give(), CImapError);
    EXPECT_THROW(lanes.Call([](IImapServer&) {}, "F"), CImapError);
    EXPECT_THROW(lanes.Finish(), CImapError);
    EXPECT_LT(after.load(), 10000);
}

} // namespace
