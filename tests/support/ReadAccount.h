// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "DovecotServer.h"

#include <string>

// What Python's imaplib reads back from the account (read_imap.py), as a
// second client: one line per message, sorted.
[[nodiscard]] std::string ReadAccount(const CDovecotServer& server);
