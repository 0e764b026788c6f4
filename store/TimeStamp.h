// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "MessageStamp.h"

#include <string>

// The message's date and time as the viewer shows them: month, day and
// two-digit year, then the hour on the 12-hour clock with AM or PM, as in
// "01/02/95 12:05 AM". A valid stamp gives exactly 17 characters; a stamp
// whose bytes are out of range gives a longer text, which the caller cuts.
[[nodiscard]] std::string FormatTimeStamp(const CStamp& stamp);
