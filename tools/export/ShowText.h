// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ViewerContents.h"

#include <string>

// A message as the viewer shows it, as lines of UTF-8 text: "To: ...",
// "From: ...", "Message ID: ...", the 17-character date and time, an empty
// line, then the message text with LF line ends, ending in a line feed; of a
// text longer than SHOWN_TEXT_LENGTH, its start and a notice of the bytes
// left out.
// Control characters are visible escapes (VisibleText), line feeds and
// tabs of the message text aside, so that no text of a message file works
// on a terminal or makes a line of its own.
[[nodiscard]] std::string FormatShownMessage(const CViewerContents& contents);

// Reads the message file as the viewer reads it into text; false, with
// failure naming the file and what is wrong with it, when it cannot be read.
[[nodiscard]] bool ShowMessageFile(const std::string& path, std::string& text,
                                   std::string& failure);
