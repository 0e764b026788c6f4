// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "MessageStamp.h"

#include <string>
#include <string_view>

// The texts of the browser's group and message lines (Windows-1252).

// "Mail sent to NAME:" and "Mail from NAME:".
[[nodiscard]] std::string SentToLineText(const std::string& name);
[[nodiscard]] std::string FromLineText(const std::string& name);

// The message's date as month, day and two-digit year, "%02i/%02i/%02i ",
// then its subject: "08/15/95 Minutes".
[[nodiscard]] std::string MessageLineText(const CStamp& stamp, std::string_view subject);
