// SPDX-License-Identifier: GPL-3.0-or-later
#include "DovecotServer.h"

#include <arpa/inet.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <netinet/in.h>
#include <signal.h>
#include <stdexcept>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

// Runs a private Dovecot IMAP server on the loopback address for tests, with its certificates,
// configuration, logs and mail under m_dir. The constructor picks the ports, makes the files and
// starts the server; when a needed program is missing or the server does not come up, the reason
// is left in m_strUnavailable. m_nPid is above zero while there is a server process to signal, and
// Start, Pause, Resume and Stop all go by it. The server leads its own process group, so signals
// reach its children too.
bool Runs(const std::string& command) {
    return std::system((command + " >/dev/null 2>&1").c_str()) == 0;
}

// The parentheses put the whole command in a subshell, so the redirection covers each part of an
// "a && b" chain and not just the last one.
void Shell(const std::string& command) {
    if (std::system(("(" + command + ") >/dev/null 2>&1").c_str()) != 0)
        throw std::runtime_error("failed: " + command);
}

// A port nobody listens on now.
unsigned FreePort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    // The port stays 0, which makes bind choose a free one; getsockname then reads back which it
    // was.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ::close(fd);
        throw std::runtime_error("no free port");
    }
    ::close(fd);
    return ntohs(address.sin_port);
}

// Tells whether something listens on the port by connecting to it and closing at once. Start polls
// it until it turns true, Stop until it turns false.
bool Accepts(unsigned port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    const bool open = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return open;
}

} // namespace

CDovecotServer::CDovecotServer(const CDovecotSetup& setup) : m_setup(setup) {
    // /usr/sbin is often not in an ordinary user's PATH, so it is tried as well, as Start does
    // when it runs the program.
    if (!Runs("command -v dovecot") && !Runs("test -x /usr/sbin/dovecot")) {
        m_strUnavailable = "dovecot is not installed (scripts/install-deps.sh installs it)";
        return;
    }
    if (!Runs("command -v openssl")) {
        m_strUnavailable = "openssl is not installed (scripts/install-deps.sh installs it)";
        return;
    }
    // The order matters: the configuration writes down the ports, and the server reads the
    // certificates and the configuration when it starts.
    m_nImapPort = FreePort();
    m_nImapsPort = FreePort();
    MakeCertificates();
    WriteConfiguration();
    Start();
}

// The server is killed before m_dir is destroyed, so no process still writes into the directory by
// then.
CDovecotServer::~CDovecotServer() {
    Stop();
}

std::string CDovecotServer::CaFile() const {
    return (m_dir.Path() / "ca.pem").string();
}

std::string CDovecotServer::CertificateFile() const {
    return (m_dir.Path() / "server.pem").string();
}

std::string CDovecotServer::KeyFile() const {
    return (m_dir.Path() / "server.key").string();
}

std::string CDovecotServer::PasswordFile() const {
    return (m_dir.Path() / "password").string();
}

// Gives an empty string when there is no log yet, as a stream that failed to open yields no
// characters.
std::string CDovecotServer::Log() const {
    std::ifstream in(m_dir.Path() / "log");
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Joins the .in files of Dovecot's raw log, which hold what clients sent; the .out files hold the
// server's answers. The files come in no particular order. With the error code a missing directory
// gives an empty result instead of an exception.
std::string CDovecotServer::ClientLog() const {
    std::string said;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(m_dir.Path() / "rawlog", error)) {
        if (entry.path().extension() != ".in")
            continue;
        std::ifstream in(entry.path());
        said.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return said;
}

std::string CDovecotServer::MailDir() const {
    return (m_dir.Path() / "home" / "ann" / "Maildir").string();
}

// The URL names the user but carries no password. The host is the caller's choice, so a test can
// connect under a name that the certificate does not cover.
std::string CDovecotServer::ImapsUrl(const std::string& host) const {
    return "imaps://ann@" + host + ":" + std::to_string(m_nImapsPort);
}

std::string CDovecotServer::ImapUrl(const std::string& host) const {
    return "imap://ann@" + host + ":" + std::to_string(m_nImapPort);
}

void CDovecotServer::MakeCertificates() {
    const std::string dir = m_dir.Path().string();
    const std::string days = " -days 2";
    Shell("cd " + dir + " && openssl req -x509 -newkey rsa:2048 -nodes -keyout ca.key -out ca.pem" +
          days + " -subj '/CN=Quorvine test authority'");
    // An authority the client is not told of, for an untrusted certificate.
    Shell("cd " + dir + " && openssl req -x509 -newkey rsa:2048 -nodes -keyout other.key " +
          "-out other.pem" + days + " -subj '/CN=Another authority'");
    const std::string& name = m_setup.m_strCertificateName;
    const std::string ip = name == "localhost" ? ",IP:127.0.0.1" : "";
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // openssl reads it below.
    std::ofstream(m_dir.Path() / "server.ext") << "subjectAltName=DNS:" << name << ip << "\n";
    const std::string signer = m_setup.m_bTrustedAuthority ? "ca" : "other";
    // Valid from now to a day before: expired, whatever the clock says.
    const std::string serverDays = m_setup.m_bExpired ? " -days -1" : days;
    Shell("cd " + dir + " && openssl req -newkey rsa:2048 -nodes -keyout server.key " +
          "-out server.csr -subj '/CN=" + name + "' && openssl x509 -req -in server.csr -CA " +
          signer + ".pem -CAkey " + signer + ".key -CAcreateserial -out server.pem" + serverDays +
          " -extfile server.ext");
    // The mail user reads nothing of these; the server's master reads the
    // key as root.
    std::ofstream(m_dir.Path() / "password") << "secret\n";
    // The server checks logins against this file, so its password must stay the same as the one in
    // the file that PasswordFile names.
    std::ofstream(m_dir.Path() / "passwd") << "ann:{PLAIN}secret::::::\n";
}

void CDovecotServer::WriteConfiguration() {
    const std::string dir = m_dir.Path().string();
    Shell("mkdir -p " + dir + "/run " + dir + "/state " + dir + "/home " + dir + "/rawlog");
    const bool root = ::geteuid() == 0;
    if (root) {
        // The mail processes run as nobody and must reach the home.
        Shell("chmod 755 " + dir + " && chown 65534:65534 " + dir + "/home " + dir + "/rawlog");
    }
    std::ofstream conf(m_dir.Path() / "dovecot.conf");
    conf << "base_dir = " << dir << "/run\n"
         << "state_dir = " << dir << "/state\n"
         << "log_path = " << dir << "/log\n"
         << "protocols = imap\n"
         << "listen = 127.0.0.1\n"
         << "ssl = " << (m_setup.m_bTls ? "yes" : "no") << "\n"
         << "disable_plaintext_auth = no\n"
         << "auth_mechanisms = plain\n"
         << "passdb {\n  driver = passwd-file\n  args = scheme=PLAIN " << dir << "/passwd\n}\n"
         << "mail_location = " << m_setup.m_strMailLocation << "\n";
    if (m_setup.m_bRawLog)
        conf << "rawlog_dir = " << dir << "/rawlog\n";
    if (m_setup.m_bTls)
        conf << "ssl_cert = <" << dir << "/server.pem\n"
             << "ssl_key = <" << dir << "/server.key\n";
    // As root the mail processes run as 65534, the owner given to the home and raw log directories
    // above; the two must agree or no mail can be stored.
    if (root) {
        conf << "userdb {\n  driver = static\n  args = uid=65534 gid=65534 home=" << dir
             << "/home/%u\n}\n"
             << "first_valid_uid = 65534\nfirst_valid_gid = 65534\n";
    } else {
        // Without root the server cannot change to another user, so its mail, internal and login
        // processes all get the current one.
        conf << "userdb {\n  driver = static\n  args = uid=" << ::geteuid()
             << " gid=" << ::getegid() << " home=" << dir << "/home/%u\n}\n"
             << "default_internal_user = " << std::getenv("USER") << "\n"
             << "default_login_user = " << std::getenv("USER") << "\n";
    }
    // The leading + adds to the capabilities Dovecot has by itself; the setting below has no + and
    // so replaces the whole list.
    if (m_setup.m_bAnnouncesUtf8)
        conf << "imap_capability = +UTF8=ACCEPT\n";
    // What this Dovecot offers after the login, but the two.
    if (!m_setup.m_bManyInOneCommand)
        conf << "imap_capability = IMAP4rev1 SASL-IR LOGIN-REFERRALS ID ENABLE IDLE SORT "
                "SORT=DISPLAY THREAD=REFERENCES THREAD=REFS THREAD=ORDEREDSUBJECT URL-PARTIAL "
                "CATENATE UNSELECT CHILDREN NAMESPACE UIDPLUS LIST-EXTENDED I18NLEVEL=1 CONDSTORE "
                "QRESYNC ESEARCH ESORT SEARCHRES WITHIN CONTEXT=SEARCH LIST-STATUS BINARY MOVE "
                "SNIPPET=FUZZY PREVIEW=FUZZY PREVIEW STATUS=SIZE SAVEDATE NOTIFY\n";
    if (m_setup.m_nMostConnections > 0)
        conf << "mail_max_userip_connections = " << m_setup.m_nMostConnections << "\n";
    // Either limit needs the quota plugin, so the block is opened once for both and each limit is
    // written only when it is above zero.
    if (m_setup.m_nMostMessageBytes > 0 || m_setup.m_nMostMessages > 0) {
        conf << "mail_plugins = $mail_plugins quota\n"
             << "plugin {\n  quota = count:User quota\n  quota_vsizes = yes\n";
        if (m_setup.m_nMostMessageBytes > 0)
            conf << "  quota_max_mail_size = " << m_setup.m_nMostMessageBytes << "\n";
        if (m_setup.m_nMostMessages > 0)
            conf << "  quota_rule = *:messages=" << m_setup.m_nMostMessages << "\n";
        conf << "}\n";
    }
    // Dovecot turns off a listener whose port is 0, so without TLS the imaps port is not opened.
    conf << "service imap-login {\n"
         << "  inet_listener imap {\n    port = " << m_nImapPort << "\n  }\n"
         << "  inet_listener imaps {\n    port = " << (m_setup.m_bTls ? m_nImapsPort : 0)
         << "\n    ssl = yes\n  }\n}\n";
}

// Does nothing when the server is unavailable or already running. After Stop it can be called
// again and uses the same ports, configuration and mail.
void CDovecotServer::Start() {
    if (!m_strUnavailable.empty() || m_nPid > 0)
        return;
    const std::string conf = (m_dir.Path() / "dovecot.conf").string();
    const std::string log = (m_dir.Path() / "console").string();
    // In the child, exec returns only when it fails, so 127 is reached when neither path can be
    // run. _exit leaves out the exit handlers and buffers copied from the test program.
    m_nPid = ::fork();
    if (m_nPid == 0) {
        // A group of its own, so that Stop ends its children with it.
        ::setpgid(0, 0);
        // Opened for appending, so the console output of earlier starts survives a restart.
        std::freopen(log.c_str(), "a", stdout);
        std::freopen(log.c_str(), "a", stderr);
        ::execlp("dovecot", "dovecot", "-F", "-c", conf.c_str(), static_cast<char*>(nullptr));
        ::execl("/usr/sbin/dovecot", "dovecot", "-F", "-c", conf.c_str(),
                static_cast<char*>(nullptr));
        ::_exit(127);
    }
    // 200 tries with 50 ms between them make up the 10 seconds named in the message below.
    for (int tries = 0; tries < 200; ++tries) {
        if (Accepts(m_nImapPort))
            return;
        int status = 0;
        // WNOHANG returns at once, with the pid only if the server has already ended. It is reaped
        // by then, so m_nPid is reset and Stop will not signal a number that may belong to another
        // process.
        if (::waitpid(m_nPid, &status, WNOHANG) == m_nPid) {
            m_nPid = -1;
            m_strUnavailable = "dovecot did not start; see " + log;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    // The process may still be running here, so m_nPid is kept and Stop can end it.
    m_strUnavailable = "dovecot did not listen within 10 seconds";
}

// The negative pid addresses the whole group, so the processes serving open connections freeze
// too. Their connections stay open but get no answer until Resume.
void CDovecotServer::Pause() {
    if (m_nPid > 0)
        ::kill(-m_nPid, SIGSTOP);
}

void CDovecotServer::Resume() {
    if (m_nPid > 0)
        ::kill(-m_nPid, SIGCONT);
}

void CDovecotServer::Stop() {
    if (m_nPid <= 0)
        return;
    // The master and every process it started, the ones serving open
    // connections too, which outlive a master that is only told to stop.
    ::kill(-m_nPid, SIGKILL);
    // Collects the master, which would otherwise stay a zombie.
    int status = 0;
    (void)::waitpid(m_nPid, &status, 0);
    m_nPid = -1;
    // The master's children cannot be waited for from here, so the port is polled for up to 100 *
    // 50 ms = 5 seconds until it refuses connections. A later Start could otherwise take a dying
    // listener for the new server.
    for (int tries = 0; tries < 100 && Accepts(m_nImapPort); ++tries)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
}
