// SPDX-License-Identifier: GPL-3.0-or-later
#include "DateKey.h"
#include "MessageFile.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

namespace {

// Gets a header by the real way, through a message file written to a temporary directory and read
// back, so the keys are tested on stamps as they are parsed.
CMessageHeader HeaderDated(std::uint8_t yearByte, std::uint8_t month, std::uint8_t day) {
    CBytes block;
    // The block holds day, month, year, the reverse of the parameters.
    block.Byte(0).Byte(30).Byte(14).Byte(day).Byte(month).Byte(yearByte).Zeros(6);
    block.Text("").Text("").Text("");
    CTempDir dir;
    CMessageFile file(dir.Write("m.plx", MessageFileBytes(block, {})));
    return CMessageHeader(file);
}

// The year byte counts from 1970, so 130 is 2100 with the two-digit year 0, and 255, the highest,
// is 2225.
TEST(DateKeyTest, FormatsFullYearMonthAndDay) {
    const struct {
        std::uint8_t yearByte, month, day;
        const char* key;
        int twoDigitYear;
    } cases[] = {
        {25, 8, 15, "19950815", 95},   {0, 1, 1, "19700101", 70},  {29, 12, 31, "19991231", 99},
        {30, 1, 3, "20000103", 0},     {55, 6, 9, "20250609", 25}, {130, 2, 28, "21000228", 0},
        {255, 12, 31, "22251231", 25},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(FormatDateKey(HeaderDated(c.yearByte, c.month, c.day).m_stamp), c.key);
        EXPECT_EQ(TwoDigitYear(c.yearByte), c.twoDigitYear);
        EXPECT_EQ(FullYear(c.yearByte), 1970 + c.yearByte);
    }
}

// Keys compare as text; the four-digit year puts "19991231" before "20000103", where 99 and 00
// would turn them round.
TEST(DateKeyTest, OrdersTheYear2000AfterThe1990s) {
    EXPECT_LT(FormatDateKey(HeaderDated(29, 12, 31).m_stamp),
              FormatDateKey(HeaderDated(30, 1, 3).m_stamp));
    EXPECT_EQ(FormatDateKey(HeaderDated(25, 8, 15).m_stamp),
              FormatDateKey(HeaderDated(25, 8, 15).m_stamp));
}

} // namespace
