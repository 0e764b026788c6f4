// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Text.h"

#include <string>
#include <vector>

namespace storewriter {

// How the lines of a message text end in the file.
enum class LineBreaks {
    MarkerCrLf, // "@b" CR LF after each line: the message files' own form
    MarkerLf,   // "@b" LF after each line
    CrLf,       // a plain CR LF after each line
    Lf,         // a plain LF after each line
};

// The content of a text part from its lines (Windows-1252 bytes, e.g. from
// Text). Every line, the last one too, is ended by the chosen break. With a
// marker style an empty line is written as the bare break without the
// marker: that is how the files hold a paragraph break, and a marker right
// after a marker would show as text in the viewer.
[[nodiscard]] Text BodyText(const std::vector<std::string>& lines,
                            LineBreaks breaks = LineBreaks::MarkerCrLf);

// The same from UTF-8 lines; throws StoreWriterError like Text.
[[nodiscard]] Text BodyTextFromUtf8(const std::vector<std::string>& utf8Lines,
                                    LineBreaks breaks = LineBreaks::MarkerCrLf);

} // namespace storewriter
