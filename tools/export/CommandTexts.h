// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The texts of quorvine-export's last line: what the filters left out, each
// group with the option that takes it in.

inline constexpr const char* LEFT_OUT_HEAD = "; left out: ";
// "2436 older than 1/1/99 (...)"
inline constexpr const char* LEFT_OUT_DATE = " older than ";
inline constexpr const char* LEFT_OUT_DATE_HINT = " (the earliest date; --since sets another)";
// "3 without \"koln\" (...)"
inline constexpr const char* LEFT_OUT_SEARCH = " without ";
inline constexpr const char* LEFT_OUT_SEARCH_HINT = " (the --search text)";
inline constexpr const char* LEFT_OUT_ARCHIVE = " in the archive (--include-archives reads it)";
inline constexpr const char* LEFT_OUT_ALL = "; --all exports every message";
