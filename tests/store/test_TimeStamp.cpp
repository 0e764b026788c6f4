// SPDX-License-Identifier: GPL-3.0-or-later
#include "TimeStamp.h"

#include <gtest/gtest.h>
#include <ostream>

namespace {

// Checks the text that FormatTimeStamp makes from a stamp's bytes: month, day and two-digit year,
// then a twelve-hour clock. Stamp takes its fields minute first, narrows them to bytes and leaves
// the stamp's first byte 0. A table of stamps feeds one parameterised test; two more tests look at
// the length of the text, for valid stamps and for bytes out of range.
CStamp Stamp(int minute, int hour, int day, int month, int year) {
    return CStamp{0,
                  static_cast<std::uint8_t>(minute),
                  static_cast<std::uint8_t>(hour),
                  static_cast<std::uint8_t>(day),
                  static_cast<std::uint8_t>(month),
                  static_cast<std::uint8_t>(year)};
}

struct StampCase {
    CStamp stamp;
    const char* shown;
};

// The year byte counts from 1970, so 25 shows as 95 and 30 as 00. Hours 0 and 12 both show as 12
// and differ in AM and PM.
const StampCase kCases[] = {
    {Stamp(5, 0, 2, 1, 25), "01/02/95 12:05 AM"},  // five past midnight
    {Stamp(5, 12, 2, 1, 25), "01/02/95 12:05 PM"}, // five past noon
    {Stamp(5, 23, 2, 1, 25), "01/02/95 11:05 PM"},  {Stamp(59, 11, 2, 1, 25), "01/02/95 11:59 AM"},
    {Stamp(0, 13, 2, 1, 25), "01/02/95 01:00 PM"},  {Stamp(30, 14, 15, 8, 25), "08/15/95 02:30 PM"},
    {Stamp(0, 9, 31, 12, 29), "12/31/99 09:00 AM"}, // year byte 29
    {Stamp(0, 9, 1, 1, 30), "01/01/00 09:00 AM"},   // year byte 30
    {Stamp(7, 18, 9, 3, 0), "03/09/70 06:07 PM"},
};

// GoogleTest finds this through the namespace of StampCase, and then names a failing case by its
// text instead of its raw bytes.
void PrintTo(const StampCase& c, std::ostream* out) {
    *out << c.shown;
}

class FormatTimeStampTable : public ::testing::TestWithParam<StampCase> {};

TEST_P(FormatTimeStampTable, ShowsTwelveHourClock) {
    EXPECT_EQ(FormatTimeStamp(GetParam().stamp), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Cases, FormatTimeStampTable, ::testing::ValuesIn(kCases));

// Eight characters of date, five of time, two of AM or PM and two blanks make 17.
TEST(FormatTimeStamp, AValidStampIsAlways17Characters) {
    for (int year = 0; year < 256; ++year)
        for (int hour = 0; hour < 24; ++hour)
            for (int minute : {0, 9, 10, 59})
                for (int month : {1, 12})
                    for (int day : {1, 31})
                        ASSERT_EQ(FormatTimeStamp(Stamp(minute, hour, day, month, year)).size(),
                                  17u)
                            << year << " " << hour << " " << minute;
}

TEST(FormatTimeStamp, OutOfRangeBytesGiveALongerTextWithoutOverrun) {
    const std::string shown = FormatTimeStamp(Stamp(255, 255, 255, 255, 255));
    EXPECT_GT(shown.size(), 17u);
    EXPECT_EQ(shown.substr(0, 8), "255/255/");
    EXPECT_EQ(shown.substr(shown.size() - 2), "PM");
}

} // namespace
