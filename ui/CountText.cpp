// SPDX-License-Identifier: GPL-3.0-or-later
#include "CountText.h"

// Turns counts into display text. Commas go in from the right, so positions further left stay
// valid: 1234567 becomes 1234,567 and then 1,234,567.
std::string GroupedCount(std::size_t count) {
    std::string digits = std::to_string(count);
    for (std::size_t at = digits.size(); at > 3; at -= 3)
        digits.insert(at - 3, 1, ',');
    return digits;
}

// Only a count of exactly 1 takes the word `one`; 0 takes `many`.
std::string CountedText(std::size_t count, const char* one, const char* many) {
    return GroupedCount(count) + " " + (count == 1 ? one : many);
}
