// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The texts of the viewer windows.

// A message file that cannot be shown: the path on a line of its own (%1),
// then what is wrong with the file (%2).
inline constexpr const char* CANNOT_SHOW_MESSAGE =
    "This message cannot be shown. The file\n%1\n%2.";
// What is wrong with a file too large to be read into memory.
inline constexpr const char* TOO_LARGE_REASON = "is too large for the memory left";
// A paragraph of its own after the shown start of a message text too long to
// be shown whole: its length in MiB (%1), the bytes left out (%2, grouped).
inline constexpr const char* SHOWN_IN_PART =
    "[Only the first %1 MiB of this message's text are shown: %2 bytes more are left out.]";

// What assistive technology calls the viewer's fields, whose labels are
// painted, and how it reads the painted date (%1).
inline constexpr const char* BODY_SPOKEN = "Message text";
inline constexpr const char* TO_SPOKEN = "To:";
inline constexpr const char* FROM_SPOKEN = "From:";
inline constexpr const char* DATE_SPOKEN = "Date: %1";
