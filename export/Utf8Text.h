// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Utf8.h"

#include <string>
#include <string_view>

// Text for a terminal or a header, from texts the exporter converted itself,
// which are always valid UTF-8, and paths, which need not be.

// The text as it may go to a terminal or into a display name: each control
// character (C0, DEL, C1) written as a visible escape, "\x1B" or "\u009B",
// and each byte that is not UTF-8 as "\xFF". The characters in kept (such as
// "\n\t") stay as they are.
[[nodiscard]] std::string VisibleText(std::string_view text, std::string_view kept = {});
