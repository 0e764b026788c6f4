#pragma once

#include "CorrespondentTree.h"

#include <ostream>
#include <vector>

// The open tree as text: one UTF-8 line per tree line, indented by two
// spaces per depth.
void PrintTreeText(const std::vector<CTreeLine>& lines, std::ostream& out);

// The same as a JSON array, one object per correspondent:
//   {"name": ..., "groups": [{"kind": "from" or "sent-to", "line": ...,
//     "messages": [{"line", "path", "stamp", "sender", "recipient",
//                   "subject"}, ...]}, ...]}
// "line" is the text the browser shows; stamp is "YYYY-MM-DD HH:MM";
// recipient is the first one, empty without one. Texts are UTF-8.
void PrintTreeJson(const std::vector<CTreeLine>& lines, std::ostream& out);

// text as a JSON string, quotes included.
[[nodiscard]] std::string JsonString(const std::string& utf8);
