// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "MessageWriter.h"

#include <cstddef>
#include <string>
#include <vector>

// Why an upload cannot go on, or why the server would not take one
// message. The text is the program's and the server's own reason; it
// never holds the password.
class CImapError : public CExportError {
public:
    enum class EKind {
        Connection, // the server cannot be reached, went away or fell silent
        Security,   // no STARTTLS, a failed handshake, a certificate not good
        Login,      // the server refused the user name and password
        Folder,     // a folder cannot be made or read
        Message,    // the server refused this message; others may go on
        Stop,       // the server refused a message for a reason that holds for all (quota)
    };

    CImapError(EKind kind, const std::string& what) : CExportError(what), m_kind(kind) {}

    [[nodiscard]] EKind Kind() const { return m_kind; }

private:
    EKind m_kind;
};

// What tells a message on the server from others: its Message-ID and Date
// fields as it has them, and its size in bytes. A message is passed over
// as already there only when all three match.
struct CServerMessage {
    std::string m_strMessageId;
    std::string m_strDate;
    std::size_t m_nSize = 0;

    [[nodiscard]] auto operator<=>(const CServerMessage&) const = default;
};

// A message to add to a folder: its text with CR LF line ends, and its
// internal date in seconds since 1970, universal time.
struct CNewMessage {
    std::string m_strText;
    long long m_nSeconds = 0;
};

// One logged-in connection to the account, as the upload uses it. Every
// call throws CImapError when it fails.
class IImapServer {
public:
    virtual ~IImapServer() = default;
    // The hierarchy delimiter of the account's folders; 0 when it has none.
    [[nodiscard]] virtual char Delimiter() = 0;
    // Whether folder names are written in UTF-8 rather than modified
    // UTF-7: the server announced UTF8=ACCEPT and enabled it.
    [[nodiscard]] virtual bool Utf8Names() const = 0;
    // Makes the folder (a full name, as Utf8Names says) unless it exists.
    virtual void EnsureFolder(const std::string& name) = 0;
    // What the folder holds, read in one request.
    [[nodiscard]] virtual std::vector<CServerMessage> ReadFolder(const std::string& name) = 0;
    // Adds one message (CR LF line ends) to the folder, seen, with the
    // given internal date (seconds since 1970, universal time). The server
    // takes all of it or nothing.
    virtual void Append(const std::string& name, const std::string& bytes, long long seconds) = 0;
    // Whether AppendAll sends many messages in one command, none of them
    // waiting for the server's word to go on: the server announced
    // MULTIAPPEND and LITERAL+.
    [[nodiscard]] virtual bool AppendsMany() const = 0;
    // Adds the messages, seen and with their dates, to the folder in one
    // command, which the server takes whole or not at all. A refusal
    // (EKind::Message) does not say which message the server would not
    // take, nor whether the reason holds for the others.
    virtual void AppendAll(const std::string& name, const std::vector<CNewMessage>& messages) = 0;
};
