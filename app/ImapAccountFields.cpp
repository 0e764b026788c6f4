// SPDX-License-Identifier: GPL-3.0-or-later
#include "ImapAccountFields.h"

#include "ExportTexts.h"

#include <charconv>
#include <string_view>

namespace {

// Turns the typed account fields into the account an upload uses, or into the text that refuses
// them. CheckImapAccount goes through server, port, user name, password and root folder in that
// order and stops at the first bad one. PortForSecurity keeps the port in step with the security
// choice. Both read a port through Trimmed, which drops spaces and tabs at the ends, and PortOf.
std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

// The whole text must be the number: "993x" stops before the x and is refused, "-1" does not parse
// as unsigned, and "0" and "65536" fail the range test.
std::optional<unsigned> PortOf(std::string_view text) {
    unsigned port = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), port);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || port == 0 ||
        port > 65535)
        return std::nullopt;
    return port;
}

unsigned StandardPort(EImapSecurity security) {
    return security == EImapSecurity::Tls ? IMAPS_PORT : IMAP_PORT;
}

} // namespace

CImapAccountCheck CheckImapAccount(const CImapAccountFields& fields, const std::string& password) {
    CImapAccount account;
    account.m_strHost = std::string(Trimmed(fields.m_strServer));
    if (account.m_strHost.empty())
        return {std::nullopt, UPLOAD_NO_SERVER};
    const std::optional<unsigned> port = PortOf(Trimmed(fields.m_strPort));
    if (!port)
        return {std::nullopt, UPLOAD_BAD_PORT};
    account.m_nPort = *port;
    account.m_security = fields.m_security;
    account.m_strUser = fields.m_strUser;
    if (account.m_strUser.empty())
        return {std::nullopt, UPLOAD_NO_USER};
    if (password.empty())
        return {std::nullopt, UPLOAD_NO_PASSWORD};
    account.m_strRoot = fields.m_strRoot;
    if (account.m_strRoot.empty())
        return {std::nullopt, UPLOAD_NO_ROOT};
    account.m_strCaFile = fields.m_strCaFile;
    return {account, {}};
}

std::string PortForSecurity(const std::string& port, EImapSecurity security) {
    const EImapSecurity other =
        security == EImapSecurity::Tls ? EImapSecurity::StartTls : EImapSecurity::Tls;
    const std::string_view typed = Trimmed(port);
    // A port that does not parse compares unequal to the standard one, so "abc" stays for
    // CheckImapAccount to refuse. When StartTls is chosen, IMAPS_PORT becomes IMAP_PORT, while
    // 1430 is kept.
    if (typed.empty() || PortOf(typed) == StandardPort(other))
        return std::to_string(StandardPort(security));
    return port;
}
