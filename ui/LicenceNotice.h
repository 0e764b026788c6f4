// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The lines that follow a program's name and version in its --version text,
// the same for quorvine and quorvine-export.
inline constexpr const char* LICENCE_NOTICE =
    "Copyright 2026 the Quorvine developers\n"
    "Licence GPL-3.0-or-later: GNU GPL version 3 or later\n"
    "<https://www.gnu.org/licenses/gpl-3.0.html>.\n"
    "This is free software: you are free to change and redistribute it.\n"
    "There is NO WARRANTY, to the extent permitted by law.\n";
