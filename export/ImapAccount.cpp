// SPDX-License-Identifier: GPL-3.0-or-later
#include "ImapAccount.h"

#include <charconv>
#include <string_view>

namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The text with each %XX taken as its byte; nothing when a % is not
// followed by two hexadecimal digits.
std::optional<std::string> Unescaped(std::string_view text) {
    std::string out;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] != '%') {
            out += text[at];
            continue;
        }
        // Both digits must lie inside the text: "%4" has size 2, so 0 + 2 >= 2 refuses it, while
        // "%40" has size 3 and passes.
        if (at + 2 >= text.size())
            return std::nullopt;
        const int high = HexValue(text[at + 1]);
        const int low = HexValue(text[at + 2]);
        if (high < 0 || low < 0)
            return std::nullopt;
        // "%40" gives 4 * 16 + 0 = 64, an "@". A character of several UTF-8 bytes comes together
        // from one escape per byte.
        out += static_cast<char>(high * 16 + low);
        at += 2;
    }
    return out;
}

// At most five characters keep the value to 99999 or less, so it cannot overflow; "00993" passes
// as 993. For an unsigned value from_chars takes no sign, and the check of end refuses "99x". port
// may be overwritten even when the answer is false, as with 70000.
bool IsPlainPort(std::string_view text, unsigned& port) {
    if (text.empty() || text.size() > 5)
        return false;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), port);
    return error == std::errc() && end == text.data() + text.size() && port > 0 && port < 65536;
}

// Splits "HOST[:PORT]" where HOST may be "[v6]".
bool TakeHostPort(std::string_view text, CImapAccount& account, std::string& failure) {
    std::string_view host = text;
    std::string_view port;
    bool hasPort = false;
    if (text.starts_with('[')) {
        const std::size_t close = text.find(']');
        if (close == std::string_view::npos) {
            failure = "the server's address has \"[\" without \"]\"";
            return false;
        }
        // The brackets are dropped: in "[::1]:993" close is 4, so the host is the 3 characters
        // "::1" and rest is ":993".
        host = text.substr(1, close - 1);
        const std::string_view rest = text.substr(close + 1);
        if (!rest.empty() && !rest.starts_with(':')) {
            failure = "\"]\" is not followed by \":PORT\"";
            return false;
        }
        hasPort = !rest.empty();
        port = hasPort ? rest.substr(1) : rest;
    } else if (const std::size_t colon = text.rfind(':'); colon != std::string_view::npos) {
        host = text.substr(0, colon);
        port = text.substr(colon + 1);
        hasPort = true;
    }
    if (host.empty()) {
        failure = "no server is named";
        return false;
    }
    account.m_strHost = std::string(host);
    // Without a port the scheme's default, set by the caller, stays. A colon with nothing after it
    // counts as a port and is refused.
    if (hasPort && !IsPlainPort(port, account.m_nPort)) {
        failure = "\"" + std::string(port) + "\" is no port number from 1 to 65535";
        return false;
    }
    return true;
}

// "%" is escaped too, or a name that holds "%40" as plain text would be read back as "@".
std::string Escaped(const std::string& text) {
    std::string out;
    for (const char c : text) {
        if (c == '@')
            out += "%40";
        else if (c == '%')
            out += "%25";
        else if (c == '/')
            out += "%2F";
        else
            out += c;
    }
    return out;
}

} // namespace

std::optional<CImapAccount> ParseImapUrl(const std::string& text, std::string& failure) {
    CImapAccount account;
    std::string_view rest = text;
    if (rest.starts_with("imaps://")) {
        account.m_security = EImapSecurity::Tls;
        account.m_nPort = IMAPS_PORT;
        rest.remove_prefix(8);
    } else if (rest.starts_with("imap://")) {
        account.m_security = EImapSecurity::StartTls;
        account.m_nPort = IMAP_PORT;
        rest.remove_prefix(7);
    } else {
        failure = "the address must start with imaps:// or imap://";
        return std::nullopt;
    }
    const std::size_t slash = rest.find('/');
    const std::string_view authority = rest.substr(0, slash);
    // The last "@" ends the user, so in "a@b@host" the host is still found and the check below can
    // tell how to write the other one.
    const std::size_t at = authority.rfind('@');
    if (at == std::string_view::npos || at == 0) {
        failure = "the address names no user: imaps://USER@HOST";
        return std::nullopt;
    }
    const std::optional<std::string> user = Unescaped(authority.substr(0, at));
    if (!user || user->empty()) {
        failure = "the user name has a \"%\" that is not followed by two hexadecimal digits";
        return std::nullopt;
    }
    if (authority.substr(0, at).find('@') != std::string_view::npos) {
        failure = "write an \"@\" in the user name as %40";
        return std::nullopt;
    }
    account.m_strUser = *user;
    if (!TakeHostPort(authority.substr(at + 1), account, failure))
        return std::nullopt;
    if (slash != std::string_view::npos) {
        std::string_view root = rest.substr(slash + 1);
        // Trimmed before unescaping: "Mail/" becomes "Mail", but "Mail%2F" keeps its slash as part
        // of the name.
        while (root.ends_with('/'))
            root.remove_suffix(1);
        const std::optional<std::string> unescaped = Unescaped(root);
        if (!unescaped) {
            failure = "the folder has a \"%\" that is not followed by two hexadecimal digits";
            return std::nullopt;
        }
        if (!unescaped->empty())
            account.m_strRoot = *unescaped;
    }
    return account;
}

std::string ImapUrlOf(const CImapAccount& account) {
    std::string url = account.m_security == EImapSecurity::Tls ? "imaps://" : "imap://";
    url += Escaped(account.m_strUser) + "@";
    // The host is stored without brackets; they go back on so that its colons are not taken for
    // the one before a port.
    const bool v6 = account.m_strHost.find(':') != std::string::npos;
    url += v6 ? "[" + account.m_strHost + "]" : account.m_strHost;
    const unsigned standard = account.m_security == EImapSecurity::Tls ? IMAPS_PORT : IMAP_PORT;
    if (account.m_nPort != standard)
        url += ":" + std::to_string(account.m_nPort);
    return url + "/" + Escaped(account.m_strRoot);
}
