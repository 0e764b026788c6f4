// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>

// How a connection to the server is made safe. There is no plain one.
enum class EImapSecurity {
    Tls,      // TLS from the first byte (imaps, port 993)
    StartTls, // a plain greeting, then STARTTLS, which the server must offer
};

// The account an upload goes to, without its password, which is never
// kept with it.
struct CImapAccount {
    EImapSecurity m_security = EImapSecurity::Tls;
    std::string m_strHost;
    unsigned m_nPort = 993;
    std::string m_strUser;
    std::string m_strRoot = "Quorvine"; // receives the store's folders
    std::string m_strCaFile;            // an authority trusted besides the system's
    unsigned m_nTimeoutSeconds = 60;    // of silence, on every wait
    unsigned m_nConnections = 4;        // side by side, as the server permits
};

inline constexpr unsigned IMAPS_PORT = 993;
inline constexpr unsigned IMAP_PORT = 143;

// Reads imaps://USER@HOST[:PORT][/ROOT] or imap://USER@HOST[:PORT][/ROOT];
// "%XX" in the user name and the root stands for the byte XX ("%40" for
// "@"), a host in brackets is an IPv6 address. Answers nothing and says
// why in failure when the text is no such address.
[[nodiscard]] std::optional<CImapAccount> ParseImapUrl(const std::string& text,
                                                       std::string& failure);

// The account as such an address, the user name's "@" and "%" written
// "%40" and "%25", for the messages the program shows.
[[nodiscard]] std::string ImapUrlOf(const CImapAccount& account);
