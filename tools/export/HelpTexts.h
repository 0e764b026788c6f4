// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

// The --help and --version texts of quorvine-export: the whole program's, and
// each command's. Every command and option named here is in the manual page.
[[nodiscard]] std::string_view ProgramHelp();
// Empty for a command that does not exist.
[[nodiscard]] std::string_view CommandHelp(std::string_view command);
// The version, the copyright and the licence.
[[nodiscard]] std::string VersionText();
