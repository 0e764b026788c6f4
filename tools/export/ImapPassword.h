// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>

// The environment variable an upload's password may come from.
inline constexpr const char* IMAP_PASSWORD_VARIABLE = "QUORVINE_IMAP_PASSWORD";

// The upload's password: the first line of passwordFile when one is
// given, else the environment variable when it is set, else asked on the
// terminal without echo. Never from the command line. Answers nothing
// and says why in failure (never with the password) when there is none.
[[nodiscard]] std::optional<std::string>
ReadImapPassword(const std::string& passwordFile, const std::string& prompt, std::string& failure);
