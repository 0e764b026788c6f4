// SPDX-License-Identifier: GPL-3.0-or-later
#include "LineTexts.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

// The texts of the browser's group and message lines.

namespace {

// Checks the texts of the browser's lines against tables of literal results: two functions turn a
// correspondent's name into a group line, a third joins a message's stamp and subject. The name
// goes unchanged between fixed words and a colon, so " Ann " keeps its blanks, an empty name still
// gives a line, and letters above ASCII pass through as they are.
TEST(LineTextsTest, GroupTexts) {
    const struct {
        std::string name;
        std::string sentTo;
        std::string from;
    } cases[] = {
        {"Ann", "Mail sent to Ann:", "Mail from Ann:"},
        {"Margaret Ellison", "Mail sent to Margaret Ellison:", "Mail from Margaret Ellison:"},
        {"", "Mail sent to :", "Mail from :"},
        {"Ren\xE9 M\xFCller", "Mail sent to Ren\xE9 M\xFCller:", "Mail from Ren\xE9 M\xFCller:"},
        {" Ann ", "Mail sent to  Ann :", "Mail from  Ann :"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SentToLineText(c.name), c.sentTo);
        EXPECT_EQ(FromLineText(c.name), c.from);
    }
}

// The year shown is 1970 plus the year byte, cut to two digits: 25 gives 1995 and "95", 130 gives
// 2100 and "00". Month and day are filled up to two digits but not cut, so 200 stays "200".
TEST(LineTextsTest, MessageTextIsMonthDayTwoDigitYearThenSubject) {
    // Some literals are split before an "e" because a hexadecimal escape takes in every hex digit
    // that follows it.
    const struct {
        std::uint8_t yearByte, month, day;
        std::string subject;
        std::string text;
    } cases[] = {
        {25, 8, 15, "Minutes", "08/15/95 Minutes"},
        {24, 3, 1, "Plans", "03/01/94 Plans"},
        {25, 2, 2, "Budget", "02/02/95 Budget"},
        {0, 1, 1, "Epoch", "01/01/70 Epoch"},
        {29, 12, 31, "Eve", "12/31/99 Eve"},
        {30, 1, 3, "Millennium", "01/03/00 Millennium"}, // year byte 30: 2000
        {39, 10, 9, "Later", "10/09/09 Later"},
        {130, 2, 28, "Far", "02/28/00 Far"},    // 2100
        {255, 12, 31, "Last", "12/31/25 Last"}, // 2225
        {25, 8, 15, "", "08/15/95 "},
        {25, 8, 15, "  two blanks", "08/15/95   two blanks"},
        {25, 8, 15,
         "Gr\xFC\xDF"
         "e",
         "08/15/95 Gr\xFC\xDF"
         "e"},
        // Whatever the stamp holds is written as it is.
        {25, 0, 0, "zero", "00/00/95 zero"},
        {25, 13, 32, "odd", "13/32/95 odd"},
        {25, 200, 255, "wide", "200/255/95 wide"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto header = MakeHeader({"Ann", {"Bob"}, c.yearByte, c.month, c.day, c.subject});
        EXPECT_EQ(MessageLineText(header->m_stamp, header->m_strSubject), c.text);
    }
}

// The date and its blank take 9 characters, so a subject of 255 must give a line of 264, with
// nothing cut off.
TEST(LineTextsTest, MessageTextKeepsTheWholeSubject) {
    const std::string subject(255, 'x');
    const auto header = MakeHeader({"Ann", {}, 25, 8, 15, subject});
    EXPECT_EQ(MessageLineText(header->m_stamp, header->m_strSubject), "08/15/95 " + subject);
}

} // namespace
