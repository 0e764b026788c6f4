// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ImapAccount.h"

#include <optional>
#include <string>

// The account page of the export dialog as typed: everything an upload
// needs but the password, which has no field here so that nothing that
// keeps these (QUORVINE.INI) can keep it.
struct CImapAccountFields {
    std::string m_strServer;
    std::string m_strPort = std::to_string(IMAPS_PORT);
    EImapSecurity m_security = EImapSecurity::Tls;
    std::string m_strUser;
    std::string m_strRoot = "Quorvine"; // receives the store's folders
    std::string m_strCaFile;            // empty: the system's authorities alone
};

// What the fields make: the account, or why they make none.
struct CImapAccountCheck {
    std::optional<CImapAccount> m_account;
    std::string m_strRefusal; // the first field to mend, and how
};

// Reads the fields (the server and the port without blanks at their ends)
// into the account an upload goes to; refused, naming the field, when the
// server, the user name, the password or the root folder is empty or the
// port is no number from 1 to 65535.
[[nodiscard]] CImapAccountCheck CheckImapAccount(const CImapAccountFields& fields,
                                                 const std::string& password);

// The port once the security is changed: the other security's standard
// port (or nothing) becomes this one's; any other port stays as typed.
[[nodiscard]] std::string PortForSecurity(const std::string& port, EImapSecurity security);
