// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

// Where text from outside the program is shown among its own words.
enum class EShownIn {
    // A box or a tooltip: the text keeps its line breaks.
    Text,
    // A window title, which has one line.
    Title,
};

// Text that comes from outside the program (a file name, a directory, a
// subject), UTF-8, as it is to be shown among the program's own words: each
// of its lines stands between FIRST STRONG ISOLATE and POP DIRECTIONAL
// ISOLATE, so that its direction controls cannot reorder anything around
// it. Isolates the text leaves open are closed, and for each one it closes
// without opening it another is opened first, so that it cannot end its
// own isolate early. Bytes that are not UTF-8 become U+FFFD. In a title,
// line breaks and the other control characters become spaces.
[[nodiscard]] std::string ShownAsIs(std::string_view utf8, EShownIn where = EShownIn::Text);
