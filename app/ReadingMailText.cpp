// SPDX-License-Identifier: GPL-3.0-or-later
#include "ReadingMailText.h"

#include "AppTexts.h"
#include "CountText.h"

// Without a total the noun follows the count done; with one it follows the total and agrees with
// that.
std::string ReadingMailText(std::size_t done, const std::optional<std::size_t>& total) {
    if (!total)
        return READING_MAIL_TEXT + CountedText(done, "file", "files");
    return READING_MAIL_TEXT + GroupedCount(done) + " of " + CountedText(*total, "file", "files");
}
