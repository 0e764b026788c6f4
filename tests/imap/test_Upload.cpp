// SPDX-License-Identifier: GPL-3.0-or-later
// quorvine-export imap against a real Dovecot of the test's own: what
// lands is read back by a second client (Python's imaplib) and compared
// with the .eml export of the same store; the faults a user meets end
// with their reason and nothing doubled.
#include "DovecotServer.h"
#include "ExportCommand.h"
#include "ExportStore.h"
#include "ReadAccount.h"
#include "UploadCommand.h"

#include <algorithm>
#include <arpa/inet.h>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <map>
#include <netinet/in.h>
#include <set>
#include <signal.h>
#include <sstream>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace sw = storewriter;

namespace {

// The lines of a text.
std::vector<std::string> Lines(const std::string& text) {
    // Empty lines are dropped, so "a\n\nb\n" gives two entries and the size can be taken as a
    // count of messages.
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (!line.empty())
            lines.push_back(line);
    return lines;
}

// Runs a shell command and returns what it wrote to its standard output. The exit code is dropped
// and a pipe that cannot be opened gives an empty text, so a failure shows up only when the caller
// compares the result.
std::string Command(const std::string& command) {
    std::string out;
    FILE* pipe = ::popen(command.c_str(), "r");
    char buffer[4096];
    std::size_t got = 0;
    while (pipe != nullptr && (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        out.append(buffer, got);
    if (pipe != nullptr)
        (void)::pclose(pipe);
    return out;
}

// The last field (the text's hash) of each line read back.
std::multiset<std::string> Hashes(const std::string& account) {
    // A multiset, so that a message stored twice keeps two entries. In a line without a tab, rfind
    // gives npos, which plus 1 wraps to 0, and the whole line is taken.
    std::multiset<std::string> hashes;
    for (const std::string& line : Lines(account))
        hashes.insert(line.substr(line.rfind('\t') + 1));
    return hashes;
}

// Counts the files that lie directly in a "new" or "cur" directory at any depth. Maildir keeps a
// message still being written in "tmp", so a half-delivered one is not counted. A directory that
// cannot be opened counts as 0, which lets callers poll before the first delivery.
std::size_t MessagesIn(const std::string& maildir) {
    std::size_t count = 0;
    std::error_code error;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(maildir, error)) {
        const std::string parent = entry.path().parent_path().filename().string();
        if (entry.is_regular_file() && (parent == "new" || parent == "cur"))
            ++count;
    }
    return count;
}

// The search goes on one character after each hit, so overlapping hits count too: "aa" is found
// twice in "aaa".
std::size_t Count(const std::string& text, const std::string& what) {
    std::size_t count = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++count;
    return count;
}

// Counts the login lines in the server's log; compared with SessionsOver, it tells whether a
// session is still open.
std::size_t Logins(const std::string& log) {
    return Count(log, "Login: user=<ann>");
}

// The sessions of the user that the server has ended.
std::size_t SessionsOver(const std::string& log) {
    // Each comparison pair adds 1 or 0. Both words must be on the same line, so a session's other
    // log lines do not count as its end.
    std::size_t over = 0;
    for (const std::string& line : Lines(log))
        over += line.find("imap(ann)") != std::string::npos &&
                line.find("Disconnected") != std::string::npos;
    return over;
}

// A listener on 127.0.0.1 that takes connections and never says a word:
// the kernel completes them, nobody reads or writes.
class CSilentListener {
public:
    // The port in the zeroed address stays 0, which lets the kernel pick a free one; getsockname
    // then tells which it was.
    CSilentListener() : m_fd(::socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        // The order matters: the port is known only after bind, and it is stored only once listen
        // has succeeded too. If any step fails, m_nPort stays 0, which the caller checks before it
        // connects.
        if (::bind(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
            ::listen(m_fd, 8) == 0 &&
            ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
            m_nPort = ntohs(address.sin_port);
    }
    // A copy would close the same descriptor a second time.
    CSilentListener(const CSilentListener&) = delete;
    CSilentListener& operator=(const CSilentListener&) = delete;
    ~CSilentListener() { ::close(m_fd); }

    [[nodiscard]] unsigned Port() const { return m_nPort; }

private:
    int m_fd;
    unsigned m_nPort = 0;
};

// Extra messages in the In-Basket, to keep an upload going for a while.
void AddNotes(CExportStore& store, int count) {
    // The number in the subject and the text makes each note different from the others.
    // ExpectEachOnce depends on that, because two equal messages would look like one message
    // stored twice.
    for (int i = 0; i < count; ++i)
        store.Write("FCABINET/basket.in/n" + std::to_string(i) + ".plx",
                    sw::MakeMessage("Note " + std::to_string(i), {"Ann", "70000,101"},
                                    {"Bob", "71111,111"}, sw::Stamp::At(1996, 3, 4, 5, 6),
                                    sw::Text::Raw("Number " + std::to_string(i) + ".@b\n")));
}

// A folder of the cabinet with an accented name, and a message in it.
void AddAccentedFolder(CExportStore& store) {
    // The folder's name is given as UTF-8 bytes: C3 AD is the accented i, U+00ED. The tests look
    // for this one letter in the two forms a server may be sent.
    store.Write("FCABINET/cabinet/Fam\xC3\xADlia/x.plx",
                sw::MakeMessage("Hola", {"Ann", "70000,101"}, {"Bob", "71111,111"},
                                sw::Stamp::At(1996, 3, 4, 5, 6), sw::Text::Raw("Hola.@b\n")));
}

// utf8_server.py on a port of its own, with the certificates of a test's
// Dovecot, telling the folders it was asked for in log.
class CUtf8Server {
public:
    // Starts the script as a child process whose standard output is a pipe, and waits for its
    // first line, which holds the port. When the pipe, the fork or the script fails, Port() stays
    // 0, and the caller has to check for that.
    CUtf8Server(const CDovecotServer& dovecot, const std::string& log) {
        int fds[2];
        if (::pipe(fds) != 0)
            return;
        // A failed fork gives -1 and goes on as the parent: with no child to hold the write end,
        // the read below ends at once and the port stays 0.
        m_nPid = ::fork();
        if (m_nPid == 0) {
            ::dup2(fds[1], STDOUT_FILENO);
            ::close(fds[0]);
            ::execl(QUORVINE_PYTHON, QUORVINE_PYTHON, QUORVINE_UTF8_SERVER,
                    dovecot.CertificateFile().c_str(), dovecot.KeyFile().c_str(), log.c_str(),
                    static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(fds[1]);
        // The parent has closed its own write end by now. Were it still open, a child that died
        // without a word would leave fgets waiting forever instead of meeting the end of the file.
        FILE* out = ::fdopen(fds[0], "r");
        char line[32] = {};
        if (out != nullptr && std::fgets(line, sizeof line, out) != nullptr)
            m_nPort = static_cast<unsigned>(std::strtoul(line, nullptr, 10));
        // fclose closes fds[0] as well, so the descriptor needs no close of its own.
        if (out != nullptr)
            std::fclose(out);
    }
    // A copy's destructor would signal the process id a second time, when it may already belong to
    // another process.
    CUtf8Server(const CUtf8Server&) = delete;
    CUtf8Server& operator=(const CUtf8Server&) = delete;
    ~CUtf8Server() {
        // The check matters, since kill with -1 would signal every process the user may signal.
        // waitpid then collects the child, which would otherwise stay behind as a zombie.
        if (m_nPid > 0) {
            ::kill(m_nPid, SIGKILL);
            (void)::waitpid(m_nPid, nullptr, 0);
        }
    }

    [[nodiscard]] unsigned Port() const { return m_nPort; }

private:
    pid_t m_nPid = -1;
    unsigned m_nPort = 0;
};

// Every message of the account read back, once each.
void ExpectEachOnce(const CDovecotServer& server, std::size_t messages) {
    // Two checks are needed, as the total alone can hide a fault: with one message lost and
    // another doubled, A B C D D still has five entries but only four different ones.
    const std::multiset<std::string> hashes = Hashes(ReadAccount(server));
    EXPECT_EQ(hashes.size(), messages);
    EXPECT_EQ(std::set<std::string>(hashes.begin(), hashes.end()).size(), hashes.size());
}

// Gives each test a store of its own and one way to run the upload on it. Within a test, repeated
// calls of Upload() read the same store, and the checks of a rerun build on that.
class UploadTest : public ::testing::Test {
protected:
    // Keeps a password from the caller's environment out of the runs; the tests hand theirs over
    // in a file or as an argument.
    void SetUp() override { ::unsetenv("QUORVINE_IMAP_PASSWORD"); }

    // Runs the imap command with the server's password file and returns its exit code; what it
    // printed is then in m_store.Err(). With trusted false the server's own authority is not
    // named, so its certificate can only be checked against those of the system.
    int Upload(CDovecotServer& server, const std::string& url, bool trusted = true) {
        std::vector<std::string> arguments{"imap", url, "--password-file", server.PasswordFile(),
                                           "--include-archives"};
        if (trusted) {
            arguments.emplace_back("--ca-file");
            arguments.push_back(server.CaFile());
        }
        return m_store.Run(arguments);
    }

    // googletest builds a new fixture for each test, so messages added by one test never reach
    // another.
    CExportStore m_store;
};

// A macro, because GTEST_SKIP returns from the function it stands in: from a helper it would leave
// only the helper. Inside a loop it therefore ends the whole test, not just the case at hand. The
// caller supplies the semicolon.
#define SKIP_WITHOUT(server)                                                                       \
    if (!(server).Unavailable().empty())                                                           \
    GTEST_SKIP() << (server).Unavailable()

TEST_F(UploadTest, EveryFolderLandsAsTheEmlExportWritesItAndARerunAddsNothing) {
    CDovecotServer server;
    SKIP_WITHOUT(server);
    // Files skipped is the expected exit code here, even though all that can be read is uploaded:
    // the store also holds two files that are skipped. The tests that complete an upload all
    // expect this code.
    EXPECT_EQ(Upload(server, server.ImapsUrl()), EXPORT_FILES_SKIPPED) << m_store.Err();
    EXPECT_NE(m_store.Err().find("5 uploaded, 0 already there, 2 skipped"), std::string::npos)
        << m_store.Err();
    const std::string account = ReadAccount(server);
    const std::vector<std::string> lines = Lines(account);
    ASSERT_EQ(lines.size(), 5U) << account;
    std::map<std::string, int> perFolder;
    for (const std::string& line : lines) {
        // The folder's name runs up to the first tab, as the server spells it, with a dot between
        // the levels.
        ++perFolder[line.substr(0, line.find('\t'))];
        EXPECT_NE(line.find("\t\\Seen\tdate-ok\t"), std::string::npos) << line;
    }
    const std::map<std::string, int> expected{{"Quorvine.Archive", 1},
                                              {"Quorvine.Cabinet.Family", 1},
                                              {"Quorvine.In-Basket", 2},
                                              {"Quorvine.Out-Basket", 1}};
    EXPECT_EQ(perFolder, expected) << account;

    // The same store is exported to .eml files, and the script hashes those the same way. Equal
    // multisets mean that each uploaded message has its counterpart among the files, whatever the
    // order or the folder.
    const std::string eml = m_store.Dir() + "/eml";
    ASSERT_EQ(m_store.Run({"eml", eml, "--include-archives"}), EXPORT_FILES_SKIPPED);
    const std::string files =
        Command(std::string(QUORVINE_PYTHON) + " " + QUORVINE_READ_IMAP + " hash " + eml);
    EXPECT_EQ(Hashes(account), Hashes(files));

    // The rerun must find all five messages on the server. Comparing the full listing afterwards
    // also catches a changed flag or folder, which the counts would not show.
    EXPECT_EQ(Upload(server, server.ImapsUrl()), EXPORT_FILES_SKIPPED) << m_store.Err();
    EXPECT_NE(m_store.Err().find("0 uploaded, 5 already there, 2 skipped"), std::string::npos)
        << m_store.Err();
    EXPECT_EQ(ReadAccount(server), account);
}

TEST_F(UploadTest, StartTlsCarriesTheUploadToo) {
    CDovecotServer server;
    SKIP_WITHOUT(server);
    // The path in the URL takes the place of the default top folder "Quorvine", and its %20 is
    // decoded to a space.
    EXPECT_EQ(Upload(server, server.ImapUrl("localhost") + "/Old%20Mail"), EXPORT_FILES_SKIPPED)
        << m_store.Err();
    EXPECT_NE(ReadAccount(server).find("Old Mail.In-Basket\t"), std::string::npos);
}

TEST_F(UploadTest, AnUnsafeConnectionOrAWrongLoginSendsNothing) {
    // One way for a connection to fail. starttls picks the URL, trusted tells whether the server's
    // authority is named, a null password keeps the file the server supplied, and says is a part
    // of the reason the user must be shown.
    struct CCase {
        const char* name;
        CDovecotSetup setup;
        bool starttls;
        bool trusted;
        const char* password;
        const char* says;
    } const cases[] = {
        {"another name",
         {true, "mail.example.org", true, 0},
         false,
         true,
         nullptr,
         "certificate is for another name"},
        {"expired",
         {true, "localhost", true, 0, 0, true},
         false,
         true,
         nullptr,
         "certificate has expired"},
        {"untrusted",
         {true, "localhost", false, 0},
         false,
         true,
         nullptr,
         "not signed by an authority"},
        {"system authorities only", {}, false, false, nullptr, "not signed by an authority"},
        {"no STARTTLS",
         {false, "localhost", true, 0},
         true,
         true,
         nullptr,
         "does not offer STARTTLS"},
        {"wrong password", {}, false, true, "guessed\n", "refused the login of ann"},
    };
    for (const CCase& c : cases) {
        SCOPED_TRACE(c.name);
        CDovecotServer server(c.setup);
        SKIP_WITHOUT(server);
        // The stream is a temporary, destroyed at the end of the statement, so the wrong password
        // is on disk before the upload reads the file.
        if (c.password != nullptr)
            std::ofstream(server.PasswordFile()) << c.password;
        const std::string url = c.starttls ? server.ImapUrl() : server.ImapsUrl();
        // Not connected, as opposed to stopped, is the code for a run that ended before it could
        // begin uploading.
        EXPECT_EQ(Upload(server, url, c.trusted), EXPORT_NOT_CONNECTED) << m_store.Err();
        EXPECT_NE(m_store.Err().find(c.says), std::string::npos) << m_store.Err();
        EXPECT_NE(m_store.Err().find("nothing was uploaded"), std::string::npos);
        // Neither the right password nor the wrong one may appear in what the user is shown.
        EXPECT_EQ(m_store.Err().find("secret"), std::string::npos);
        EXPECT_EQ(m_store.Err().find("guessed"), std::string::npos);
        // Looks into the server's own mail directory, so the claim that nothing was uploaded does
        // not rest on the program's word.
        EXPECT_EQ(MessagesIn(server.MailDir()), 0U);
    }
}

TEST_F(UploadTest, FolderNamesAreModifiedUtf7UnlessTheServerEnablesUtf8) {
    AddAccentedFolder(m_store);
    // The expected name is the same both times: a server that merely announces UTF-8 must still be
    // sent the older form.
    for (const bool announces : {false, true}) {
        SCOPED_TRACE(announces ? "UTF8=ACCEPT announced, not enabled" : "not announced");
        CDovecotSetup setup;
        setup.m_bAnnouncesUtf8 = announces;
        CDovecotServer server(setup);
        SKIP_WITHOUT(server);
        EXPECT_EQ(Upload(server, server.ImapsUrl()), EXPORT_FILES_SKIPPED) << m_store.Err();
        // Modified UTF-7 writes U+00ED as the 16 bits 00 ED in base64 between "&" and "-". In
        // groups of six, padded with zeros, these are 0, 14 and 52, hence "AO0".
        EXPECT_NE(ReadAccount(server).find("Quorvine.Cabinet.Fam&AO0-lia\t"), std::string::npos)
            << ReadAccount(server);
    }
}

TEST_F(UploadTest, NamesGoInUtf8WhereEnabledAndAFolderMadeMeanwhileIsTakenAsMade) {
    const CDovecotServer dovecot; // its certificates serve the other server
    SKIP_WITHOUT(dovecot);
    AddAccentedFolder(m_store);
    const std::string log = m_store.Dir() + "/utf8.log";
    const CUtf8Server server(dovecot, log);
    // Port 0 means that the script did not come up, and the rest would then only report a failed
    // connection.
    ASSERT_NE(server.Port(), 0U);
    // The port is that of the Python server, while the password and authority files are Dovecot's,
    // whose certificate and key that server was given.
    const std::vector<std::string> upload{"imap",
                                          "imaps://ann@127.0.0.1:" + std::to_string(server.Port()),
                                          "--password-file",
                                          dovecot.PasswordFile(),
                                          "--ca-file",
                                          dovecot.CaFile(),
                                          "--include-archives"};
    EXPECT_EQ(m_store.Run(upload), EXPORT_FILES_SKIPPED) << m_store.Err();
    std::ifstream in(log);
    const std::string told{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // This server is sent "/" between the levels and the accented letter as plain UTF-8. The line
    // feed at the end makes sure that the whole name matches, not just its start.
    const std::string name = "Quorvine/Cabinet/Fam\xC3\xADlia\n";
    EXPECT_NE(told.find("CREATE " + name), std::string::npos) << told;
    EXPECT_NE(told.find("APPEND " + name), std::string::npos) << told;
    // An "&" opens each encoded stretch in modified UTF-7, so a single one in the log would mean
    // that the old form was used.
    EXPECT_EQ(told.find('&'), std::string::npos) << told;

    // Run again, the new sessions' view of the folders lags: each folder
    // that the server says exists when it is made is taken as made.
    EXPECT_EQ(m_store.Run(upload), EXPORT_FILES_SKIPPED) << m_store.Err();
    // This is the wording used when a folder cannot be made, so it must not appear for a folder
    // that exists already.
    EXPECT_EQ(m_store.Err().find("making the folder"), std::string::npos) << m_store.Err();
}

TEST_F(UploadTest, AServerThatIsNotThereIsNamed) {
    CDovecotServer server;
    SKIP_WITHOUT(server);
    // Stopped only after it was found available, so that its URL names a port where nobody listens
    // any more.
    server.Stop();
    EXPECT_EQ(Upload(server, server.ImapsUrl()), EXPORT_NOT_CONNECTED);
    EXPECT_NE(m_store.Err().find("could not be reached"), std::string::npos) << m_store.Err();
}

TEST_F(UploadTest, AServerLostMidRunIsFinishedByARerunWithNothingDoubled) {
    CDovecotServer server;
    SKIP_WITHOUT(server);
    // Enough messages that the upload is still busy when the server goes away. With the five from
    // the store, a complete run has 3005.
    constexpr int EXTRA = 3000;
    AddNotes(m_store, EXTRA);
    // Written by the upload's thread, so it may be read only after join; the same holds for
    // m_store.Err().
    int status = -1;
    std::thread upload([&] { status = Upload(server, server.ImapsUrl()); });
    // Waits until 20 messages have landed, for 400 times 25 ms, or about ten seconds, at most.
    // Stopping any sooner could end the run before it had uploaded a thing.
    for (int tries = 0; tries < 400 && MessagesIn(server.MailDir()) < 20; ++tries)
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    server.Stop();
    upload.join();
    // If everything had landed already, there would be no interrupted run to check, so the test
    // ends here.
    const std::size_t landed = MessagesIn(server.MailDir());
    ASSERT_LT(landed, EXTRA + 5U) << "the run finished before the server was stopped";
    EXPECT_EQ(status, EXPORT_STOPPED) << m_store.Err();
    EXPECT_NE(m_store.Err().find("still missing"), std::string::npos) << m_store.Err();
    EXPECT_NE(m_store.Err().find("the same command finishes the job"), std::string::npos);

    // The server comes back with the mail it had, so the rerun has to tell what landed from what
    // is missing.
    server.Start();
    EXPECT_EQ(Upload(server, server.ImapsUrl()), EXPORT_FILES_SKIPPED) << m_store.Err();
    ExpectEachOnce(server, EXTRA + 5U);
}

TEST_F(UploadTest, CtrlCStopsAtTheNextMessageWithTheCountsOfWhatLandedAndARerunFinishes) {
    CDovecotServer server;
    SKIP_WITHOUT(server);
    constexpr int EXTRA = 3000;
    AddNotes(m_store, EXTRA);
    // Outside the run, Ctrl+C leaves the test alone.
    const auto before = std::signal(SIGINT, SIG_IGN);
    int status = -1;
    std::thread upload([&] { status = Upload(server, server.ImapsUrl()); });
    for (int tries = 0; tries < 400 && MessagesIn(server.MailDir()) < 20; ++tries)
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    ::kill(::getpid(), SIGINT);
    // Joined before the old handler is put back, so that the upload is over when the process's
    // handling of the signal changes.
    upload.join();
    std::signal(SIGINT, before);
    EXPECT_EQ(status, EXPORT_STOPPED) << m_store.Err();
    EXPECT_NE(m_store.Err().find("the upload was stopped"), std::string::npos) << m_store.Err();
    // What the summary counts is what is on the server, each message whole.
    const std::string err = m_store.Err();
    // The last match is the summary. The number before it starts after the nearest earlier space:
    // in "so far 120 uploaded, 0 already there" start is at the 1, and the text up to counted is
    // "120".
    const std::size_t counted = err.rfind(" uploaded, ");
    ASSERT_NE(counted, std::string::npos) << err;
    const std::size_t start = err.rfind(' ', counted - 1) + 1;
    const std::size_t uploaded = std::stoul(err.substr(start, counted - start));
    // An exact match: a message that was stored but not counted, or counted but not stored, would
    // fail here.
    EXPECT_EQ(MessagesIn(server.MailDir()), uploaded);
    EXPECT_LT(uploaded, EXTRA + 5U) << "the run finished before Ctrl+C";
    ExpectEachOnce(server, uploaded);

    EXPECT_EQ(Upload(server, server.ImapsUrl()), EXPORT_FILES_SKIPPED) << m_store.Err();
    // The two numbers must add up to 3005: after 120 uploaded in the first run, the second reports
    // 2885 uploaded and 120 already there.
    EXPECT_NE(m_store.Err().find(std::to_string(EXTRA + 5 - uploaded) + " uploaded, " +
                                 std::to_string(uploaded) + " already there"),
              std::string::npos)
        << m_store.Err();
    ExpectEachOnce(server, EXTRA + 5U);
}

TEST_F(UploadTest, SeveralConnectionsCarryItAndAServerThatTakesFewerStillGetsAll) {
    // Dovecot counts a user's sessions once they are set up, so that
    // connections made at once may all pass a limit above one; the first
    // connection is set up before the others are made.
    struct CCase {
        const char* name;
        unsigned most;      // the server's limit; 0 its own (10)
        std::size_t logins; // of the upload's four
    } const cases[] = {
        {"as many as the upload opens", 0, 4},
        {"one at most", 1, 1},
    };
    // With the store's own five this makes 305 messages. Both cases read the same store, but each
    // has a new server with an empty account, so none is already there.
    AddNotes(m_store, 300);
    for (const CCase& c : cases) {
        SCOPED_TRACE(c.name);
        CDovecotSetup setup;
        setup.m_nMostConnections = c.most;
        CDovecotServer server(setup);
        SKIP_WITHOUT(server);
        EXPECT_EQ(Upload(server, server.ImapsUrl()), EXPORT_FILES_SKIPPED) << m_store.Err();
        EXPECT_NE(m_store.Err().find("305 uploaded, 0 already there, 2 skipped"), std::string::npos)
            << m_store.Err();
        const std::string log = server.Log();
        EXPECT_EQ(Logins(log), c.logins) << log;
        // Each of the four connections either logs in or is turned away. With a limit of one that
        // is 1 login and 3 refusals, and the one session has to carry all 305 messages.
        EXPECT_EQ(Count(log, "Maximum number of connections"), 4 - c.logins) << log;
        ExpectEachOnce(server, 305);
    }
}

TEST_F(UploadTest, ManyMessagesGoInOneCommandWhereTheServerTakesThemAndOneAtATimeElse) {
    // The two ways of adding messages, with the number of APPEND commands each must take for the
    // same 307 messages.
    struct CCase {
        const char* name;
        bool many;           // the server offers MULTIAPPEND and LITERAL+
        std::size_t appends; // the commands that add messages
    } const cases[] = {
        // The In-Basket's 302 messages in two, the two of the folder whose
        // name is quoted in one, each other folder's one alone.
        {"MULTIAPPEND and LITERAL+", true, 6},
        {"neither", false, 307},
    };
    AddNotes(m_store, 300);
    // The double quotes and the backslash have to be escaped inside an IMAP quoted string, so a
    // name sent unescaped would break the command or make another folder.
    const std::string quoted = "Say \"hi\" \\ now";
    for (const char* name : {"x", "y"})
        m_store.Write("FCABINET/cabinet/" + quoted + "/" + name + ".plx",
                      sw::MakeMessage(name, {"Ann", "70000,101"}, {"Bob", "71111,111"},
                                      sw::Stamp::At(1996, 3, 4, 5, 6), sw::Text::Raw("Hi.@b\n")));
    for (const CCase& c : cases) {
        SCOPED_TRACE(c.name);
        CDovecotSetup setup;
        setup.m_bManyInOneCommand = c.many;
        // The raw log is what ClientLog() reads below: the commands as the client sent them.
        setup.m_bRawLog = true;
        CDovecotServer server(setup);
        SKIP_WITHOUT(server);
        EXPECT_EQ(Upload(server, server.ImapsUrl()), EXPORT_FILES_SKIPPED) << m_store.Err();
        EXPECT_NE(m_store.Err().find("307 uploaded, 0 already there, 2 skipped"), std::string::npos)
            << m_store.Err();
        const std::string said = server.ClientLog();
        // The 307 are 300 notes, the store's five and the two added above. In batches they take 2
        // commands for the In-Basket, 1 for the quoted folder and 1 each for the other three,
        // which makes 6. The spaces keep a longer word such as MULTIAPPEND from matching.
        EXPECT_EQ(Count(said, " APPEND "), c.appends);
        // A literal goes without waiting for the server only where offered.
        EXPECT_EQ(Count(said, "+}") > 0, c.many);
        ExpectEachOnce(server, 307);
        // The folder as the server lists it, quoted.
        const std::string account = ReadAccount(server);
        EXPECT_EQ(Count(account, "Quorvine.Cabinet.Say \\\"hi\\\" \\\\ now\t"), 2U) << account;
    }
}

TEST_F(UploadTest, AServerThatSaysNothingEndsTheConnectionAfterTheTimeout) {
    // The kernel accepts connections by itself, so connecting succeeds and only the wait for an
    // answer can fail.
    CSilentListener listener;
    ASSERT_NE(listener.Port(), 0U);
    const CScanSettings settings{m_store.Dir() + "/CSERVE/FCABINET/", "", false, "1/1/90", "", 0};
    // Silent in the TLS handshake, and before the greeting.
    for (const EImapSecurity security : {EImapSecurity::Tls, EImapSecurity::StartTls}) {
        SCOPED_TRACE(security == EImapSecurity::Tls ? "imaps" : "imap");
        CImapAccount account;
        account.m_security = security;
        account.m_strHost = "127.0.0.1";
        account.m_nPort = listener.Port();
        account.m_strUser = "ann";
        // The account is built by hand and given to RunUpload directly, which lets the test set a
        // timeout of two seconds.
        account.m_nTimeoutSeconds = 2;
        const CExportPlan plan{EExportFormat::Eml, ImapUrlOf(account), settings, false};
        std::ostringstream err;
        EXPECT_EQ(RunUpload(plan, account, "secret", err, false), EXPORT_NOT_CONNECTED);
        EXPECT_NE(err.str().find("fell silent for 2 seconds"), std::string::npos) << err.str();
        EXPECT_NE(err.str().find("nothing was uploaded"), std::string::npos);
    }
}

TEST_F(UploadTest, AServerThatHangsMidRunIsLeftAfterTheTimeoutAndARerunFinishes) {
    CDovecotServer server;
    SKIP_WITHOUT(server);
    constexpr int EXTRA = 3000;
    AddNotes(m_store, EXTRA);
    std::string failure;
    // The URL is parsed as usual, and then only the authority file and a short timeout are set on
    // the result.
    std::optional<CImapAccount> account = ParseImapUrl(server.ImapsUrl(), failure);
    ASSERT_TRUE(account) << failure;
    account->m_strCaFile = server.CaFile();
    account->m_nTimeoutSeconds = 2;
    CScanSettings settings{m_store.Dir() + "/CSERVE/FCABINET/",
                           m_store.Dir() + "/CSERVE/ARCHIVE/",
                           true,
                           "1/1/90",
                           "",
                           0};
    const CExportPlan plan{EExportFormat::Eml, ImapUrlOf(*account), settings, false};
    std::ostringstream err;
    int status = -1;
    // The thread writes status and err through references, so neither may be touched here before
    // join.
    std::thread upload([&] { status = RunUpload(plan, *account, "secret", err, false); });
    for (int tries = 0; tries < 400 && MessagesIn(server.MailDir()) < 20; ++tries)
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    // A paused server keeps its connections open but no longer answers. Unlike a stopped one it
    // gives the client no error to notice, so only the timeout can end the run.
    server.Pause();
    // Join comes before Resume: a server that went on sooner could answer within the two seconds,
    // and the upload would simply continue.
    upload.join();
    server.Resume();
    // The server, going on, may still store a message whose whole text
    // reached it before the client gave up: the rerun comes once every
    // session of the first run is over, as a user's would.
    for (int tries = 0; tries < 400 && SessionsOver(server.Log()) < Logins(server.Log()); ++tries)
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    // Counted only after the sessions are over, so that messages stored late are included.
    ASSERT_LT(MessagesIn(server.MailDir()), EXTRA + 5U) << "the run finished before the pause";
    EXPECT_EQ(status, EXPORT_STOPPED) << err.str();
    EXPECT_NE(err.str().find("fell silent for 2 seconds"), std::string::npos) << err.str();
    EXPECT_NE(err.str().find("still missing"), std::string::npos) << err.str();

    // This run goes through the command itself, so its output is in m_store.Err(), while err still
    // holds that of the first run.
    EXPECT_EQ(Upload(server, server.ImapsUrl()), EXPORT_FILES_SKIPPED) << m_store.Err();
    ExpectEachOnce(server, EXTRA + 5U);
}

TEST_F(UploadTest, AFolderTheServerWillNotMakeIsNamedAndNothingIsUploaded) {
    CDovecotServer server;
    SKIP_WITHOUT(server);
    // 300 letters are more than the server takes for a folder's name, so the very first folder
    // cannot be made.
    const std::string root(300, 'x');
    // Stopped and not "not connected": the login went through, and the refusal came afterwards.
    EXPECT_EQ(Upload(server, server.ImapsUrl() + "/" + root), EXPORT_STOPPED) << m_store.Err();
    EXPECT_NE(m_store.Err().find("making the folder \"" + root + "\""), std::string::npos)
        << m_store.Err();
    EXPECT_NE(m_store.Err().find("Mailbox name too long"), std::string::npos) << m_store.Err();
    EXPECT_NE(m_store.Err().find("0 uploaded, 0 already there"), std::string::npos);
    // The same command alone would meet the same refusal.
    EXPECT_NE(m_store.Err().find("the same command finishes the job once the server takes the "
                                 "folder named above (or with another folder given)."),
              std::string::npos)
        << m_store.Err();
    EXPECT_EQ(MessagesIn(server.MailDir()), 0U);
}

TEST_F(UploadTest, AMessageTheServerRefusesIsNamedAndTheOthersGoOn) {
    CDovecotSetup setup;
    // The long message has 100000 bytes and so breaks this limit, while the short notes stay far
    // below it.
    setup.m_nMostMessageBytes = 20000;
    setup.m_bRawLog = true;
    CDovecotServer server(setup);
    SKIP_WITHOUT(server);
    // The long one among others of its folder: the server refuses their
    // batch, which goes again one at a time.
    AddNotes(m_store, 50);
    m_store.Write("FCABINET/basket.in/long.plx", LongMessage(100000));
    EXPECT_EQ(Upload(server, server.ImapsUrl()), EXPORT_FILES_SKIPPED) << m_store.Err();
    EXPECT_NE(m_store.Err().find("long.plx: the server refused the message"), std::string::npos)
        << m_store.Err();
    // Once in the line that names the message and once in the summary. A third would mean that a
    // note was blamed for its batch's refusal.
    EXPECT_EQ(Count(m_store.Err(), "refused"), 2U) << m_store.Err();
    EXPECT_NE(
        m_store.Err().find("55 uploaded, 0 already there, 2 skipped, 1 refused by the server"),
        std::string::npos)
        << m_store.Err();
    // The batch, then each of its 53 messages, and one command for each
    // other folder's message.
    EXPECT_EQ(Count(server.ClientLog(), " APPEND "), 1U + 53U + 3U);
    // The 50 notes and the store's five; the long message is not among them.
    ExpectEachOnce(server, 55);
}

TEST_F(UploadTest, AFullAccountStopsTheUploadWithTheReasonAndWhatLandedCounted) {
    CDovecotSetup setup;
    // The quota is far below the 305 messages of the store, so it runs out partway through.
    setup.m_nMostMessages = 100;
    CDovecotServer server(setup);
    SKIP_WITHOUT(server);
    // The batch that would pass the quota is refused as one, then its
    // messages go one at a time until the one the server will not take.
    AddNotes(m_store, 300);
    // A single message that is too large lets the others go on, but a full account would refuse
    // them all, so here the run stops.
    EXPECT_EQ(Upload(server, server.ImapsUrl()), EXPORT_STOPPED) << m_store.Err();
    const std::string err = m_store.Err();
    // Only the file's ending is checked, as the test does not fix which message is the first to be
    // refused.
    EXPECT_NE(err.find(".plx: the server refused the message: \"Quota exceeded"), std::string::npos)
        << err;
    EXPECT_NE(err.find("still missing"), std::string::npos) << err;
    const std::size_t counted = err.rfind(" uploaded, ");
    ASSERT_NE(counted, std::string::npos) << err;
    const std::size_t start = err.rfind(' ', counted - 1) + 1;
    const std::size_t uploaded = std::stoul(err.substr(start, counted - start));
    // Exactly the quota: the messages of the refused batch still fill the places that were left,
    // and the other 205 are missing.
    EXPECT_EQ(uploaded, 100U) << err;
    EXPECT_EQ(MessagesIn(server.MailDir()), uploaded);
}

} // namespace
