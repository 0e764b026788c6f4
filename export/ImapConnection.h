// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ImapAccount.h"
#include "ImapServer.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct mailimap;

// A connection to an IMAP account through libetpan, the one place that
// speaks to a server. Connecting makes it safe first, with TLS from the
// start or STARTTLS (a server that does not offer it is left before
// anything else is sent), checks the server's certificate
// (CertificateProblem), and only then logs in; a server that announces
// UTF8=ACCEPT is then asked to enable it. Where the server offers
// MULTIAPPEND and LITERAL+, many messages go in one command without a wait
// for each (AppendAll): a round trip for each message would otherwise
// bound the upload. Every wait on the server ends after the account's
// timeout of silence.
class CImapConnection final : public IImapServer {
public:
    // Throws CImapError when the connection or the login fails.
    CImapConnection(const CImapAccount& account, const std::string& password);
    CImapConnection(const CImapConnection&) = delete;
    CImapConnection& operator=(const CImapConnection&) = delete;
    ~CImapConnection() override;

    [[nodiscard]] char Delimiter() override;
    [[nodiscard]] bool Utf8Names() const override { return m_bUtf8; }
    void EnsureFolder(const std::string& name) override;
    [[nodiscard]] std::vector<CServerMessage> ReadFolder(const std::string& name) override;
    void Append(const std::string& name, const std::string& bytes, long long seconds) override;
    [[nodiscard]] bool AppendsMany() const override { return m_bAppendsMany; }
    void AppendAll(const std::string& name, const std::vector<CNewMessage>& messages) override;

    // Says goodbye to the server; what fails then is not told.
    void LogOut() noexcept;

private:
    void Connect();
    void CheckCertificate();
    void LogIn(const std::string& password);
    // Asks the server what it offers now (its capabilities, which may grow
    // after STARTTLS or the login); doing names the step in a failure.
    void AskWhatItOffers(const std::string& doing);
    // Whether the server offered the capability when last asked.
    [[nodiscard]] bool Offers(const char* capability) const;
    // What the server offers after the login, which may be more than
    // before it: whether it takes many messages in one command.
    void LearnCapabilities();
    void EnableUtf8();
    // Writes the bytes to the server, kept until the stream is flushed.
    [[nodiscard]] bool Send(std::string_view bytes);
    // Whether the server lists the folder.
    [[nodiscard]] bool Lists(const std::string& name);
    [[noreturn]] void Fail(int code, const std::string& doing, CImapError::EKind kind);
    [[nodiscard]] std::string ServerSays() const;

    struct CSessionDeleter {
        void operator()(mailimap* session) const;
    };

    CImapAccount m_account;
    std::unique_ptr<mailimap, CSessionDeleter> m_pSession;
    std::string m_strSelected; // the folder selected, if any
    bool m_bLoggedOut = false;
    bool m_bUtf8 = false;        // the server enabled UTF8=ACCEPT
    bool m_bAppendsMany = false; // the server offers MULTIAPPEND and LITERAL+
};
