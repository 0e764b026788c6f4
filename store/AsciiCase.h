// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

// Whether two names are equal when A-Z and a-z count as the same: how the
// settings file's section and key names and the mail store's fixed file and
// folder names are matched. Other bytes must be equal.
[[nodiscard]] bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b);
