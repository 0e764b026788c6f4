// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CorrespondentTree.h"

#include <ostream>
#include <vector>

// The open tree as text: one UTF-8 line per tree line, indented by two
// spaces per depth, control characters as visible escapes (VisibleText).
void PrintTreeText(const std::vector<CTreeLine>& lines, std::ostream& out);

// The same as a JSON array, one object per correspondent:
//   {"name": ..., "groups": [{"kind": "from" or "sent-to", "line": ...,
//     "messages": [{"line", "path", "stamp", "sender", "recipient",
//                   "subject"}, ...]}, ...]}
// "line" is the text the browser shows; stamp is "YYYY-MM-DD HH:MM";
// recipient is the first one, empty without one. Texts are UTF-8. A path
// that is not UTF-8 has U+FFFD for each stray byte, and "path_bytes" after
// it gives its bytes exactly, in hexadecimal.
void PrintTreeJson(const std::vector<CTreeLine>& lines, std::ostream& out);

// The bytes in hexadecimal, two lower-case digits each.
[[nodiscard]] std::string HexBytes(const std::string& bytes);

// text as a JSON string, quotes included: valid UTF-8 whatever the text,
// each byte that is not UTF-8 becoming U+FFFD.
[[nodiscard]] std::string JsonString(const std::string& text);
