// SPDX-License-Identifier: GPL-3.0-or-later
#include "BodyText.h"

#include <utility>

namespace storewriter {

namespace {

// Joins message lines into the content of a text part, ending every line with the chosen break.
// The UTF-8 entry point converts its lines first, then hands them to the byte version.
const char* BreakOf(LineBreaks breaks) {
    switch (breaks) {
    case LineBreaks::MarkerLf:
    case LineBreaks::Lf:
        return "\n";
    case LineBreaks::MarkerCrLf:
    case LineBreaks::CrLf:
        break;
    }
    return "\r\n";
}

bool UsesMarker(LineBreaks breaks) {
    return breaks == LineBreaks::MarkerCrLf || breaks == LineBreaks::MarkerLf;
}

} // namespace

Text BodyText(const std::vector<std::string>& lines, LineBreaks breaks) {
    std::string content;
    for (const std::string& line : lines) {
        content += line;
        // "Hi", "", "Yo" with MarkerCrLf become Hi@b CR LF, then a bare CR LF, then Yo@b CR LF.
        if (UsesMarker(breaks) && !line.empty())
            content += "@b";
        content += BreakOf(breaks);
    }
    // Raw, because the lines are already Windows-1252 and must not be converted again.
    return Text::Raw(std::move(content));
}

Text BodyTextFromUtf8(const std::vector<std::string>& utf8Lines, LineBreaks breaks) {
    std::vector<std::string> lines;
    lines.reserve(utf8Lines.size());
    for (const std::string& line : utf8Lines)
        lines.push_back(Text(line).bytes);
    return BodyText(lines, breaks);
}

} // namespace storewriter
