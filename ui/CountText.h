// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>

// A count with its thousands grouped by commas: 35000 gives "35,000".
[[nodiscard]] std::string GroupedCount(std::size_t count);

// The grouped count and the word for it, one or many: "1 file",
// "12,345 messages".
[[nodiscard]] std::string CountedText(std::size_t count, const char* one, const char* many);
