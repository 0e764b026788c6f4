// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "TestFiles.h"

#include <string>
#include <sys/types.h>

// How a test's server is set up.
struct CDovecotSetup {
    bool m_bTls = true;                             // STARTTLS and imaps offered
    std::string m_strCertificateName = "localhost"; // the name its certificate is for
    bool m_bTrustedAuthority = true;                // CaFile() signed its certificate
    unsigned m_nMostMessageBytes = 0;               // refuses larger messages; 0: no limit
    unsigned m_nMostConnections = 0;                // of the user from one address; 0: Dovecot's
    bool m_bExpired = false;                        // its certificate ended yesterday
    // Announces UTF8=ACCEPT after the login, which this Dovecot does not
    // then enable: names stay modified UTF-7.
    bool m_bAnnouncesUtf8 = false;
    // Offers MULTIAPPEND and LITERAL+, as Dovecot does unless told not to.
    bool m_bManyInOneCommand = true;
    // Keeps what each session's client sent, for ClientLog.
    bool m_bRawLog = false;
    // Where and how the user's mail is kept (Dovecot's mail_location).
    std::string m_strMailLocation = "maildir:~/Maildir";
    // The account holds no more messages than this (its quota); 0: no limit.
    unsigned m_nMostMessages = 0;
};

// A Dovecot IMAP server of the test's own, started as "dovecot -F" with a
// configuration in a temporary directory: listening on 127.0.0.1 at free
// ports (plain with STARTTLS, and imaps), a certificate authority and a
// server certificate made with openssl for the test, and one user, "ann",
// password "secret" (passwd file), whose Maildir lies in the directory.
// The tests run as root: Dovecot then runs its own processes as the users
// its Debian package made (dovecot, dovenull) and the mail user as nobody
// (65534), which is why first_valid_uid is lowered to it; as another user
// it runs everything as that user.
class CDovecotServer {
public:
    explicit CDovecotServer(const CDovecotSetup& setup = {});
    CDovecotServer(const CDovecotServer&) = delete;
    CDovecotServer& operator=(const CDovecotServer&) = delete;
    ~CDovecotServer();

    // Why the server cannot be run here (no dovecot or openssl); empty
    // when it runs.
    [[nodiscard]] const std::string& Unavailable() const { return m_strUnavailable; }

    [[nodiscard]] unsigned ImapPort() const { return m_nImapPort; }
    [[nodiscard]] unsigned ImapsPort() const { return m_nImapsPort; }
    [[nodiscard]] std::string CaFile() const;
    // The server's certificate and its key (PEM), for another test server.
    [[nodiscard]] std::string CertificateFile() const;
    [[nodiscard]] std::string KeyFile() const;
    [[nodiscard]] std::string PasswordFile() const;
    // "imaps://ann@127.0.0.1:PORT" (or localhost, as given).
    [[nodiscard]] std::string ImapsUrl(const std::string& host = "127.0.0.1") const;
    [[nodiscard]] std::string ImapUrl(const std::string& host = "127.0.0.1") const;
    // The user's Maildir, where the server keeps what it was given (with
    // the setup's mail location).
    [[nodiscard]] std::string MailDir() const;

    // What the server logged (logins, refusals), to be searched.
    [[nodiscard]] std::string Log() const;
    // With m_bRawLog, what the clients sent in every session, one line of
    // the protocol a line.
    [[nodiscard]] std::string ClientLog() const;

    // Ends the server as a lost server ends: its connections are closed.
    void Stop();
    void Start();
    // Stops every process of the server, as a server that hangs: its
    // connections stay open and nothing answers; Resume lets it go on.
    void Pause();
    void Resume();

private:
    void WriteConfiguration();
    void MakeCertificates();

    CDovecotSetup m_setup;
    CTempDir m_dir;
    std::string m_strUnavailable;
    unsigned m_nImapPort = 0;
    unsigned m_nImapsPort = 0;
    pid_t m_nPid = -1;
};
