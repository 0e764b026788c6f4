// SPDX-License-Identifier: GPL-3.0-or-later
#include "DateKey.h"
#include "EarliestDate.h"
#include "TestFiles.h"

#include <gtest/gtest.h>
#include <optional>

namespace {

// Messages of every kind of day the test can meet: ordinary ones, two-digit
// fields at their ends, and damaged stamps whose month or day takes three
// digits in a key.
std::vector<std::unique_ptr<CMessageHeader>> MessagesOfManyDays() {
    std::vector<std::unique_ptr<CMessageHeader>> headers;
    for (const std::uint8_t yearByte : {0, 25, 29, 30, 99, 130, 255})
        for (const std::uint8_t month : {0, 1, 7, 8, 9, 12, 99, 100, 101, 255})
            for (const std::uint8_t day : {0, 1, 14, 15, 16, 31, 99, 100, 255})
                headers.push_back(MakeHeader({"Ann", {}, yearByte, month, day}));
    return headers;
}

// The earliest date read once, against the date keys compared as bytes: the
// reading of each text is given as month, day and full year, a field left
// empty taking the message's own value.
TEST(EarliestDateTest, ReadOnceItAdmitsWhatTheDateKeysAdmit) {
    const struct {
        const char* text;
        std::optional<int> month, day, year;
    } cases[] = {
        {"8/15/95", 8, 15, 1995},
        {"", {}, {}, {}},
        {"x/1/99", {}, {}, {}},
        {"8", 8, {}, {}},
        {"8/", 8, {}, {}},
        {"8/15", 8, 15, {}},
        {"8/15/", 8, 15, {}},
        {"8/x/95", 8, {}, {}},
        {"8 /15/95", 8, {}, {}},          // the separator must follow the number
        {" 8/ 15/ +95", 8, 15, 1995},     // spaces and a sign before a number
        {"08/15/95", 0, {}, {}},          // octal 0, then "8" is no separator
        {"010/017/069", 8, 15, 2055},     // octal
        {"0x1F/0X0a/0x46", 31, 10, 1970}, // hexadecimal
        {"0x/1/1", 0, {}, {}},            // "0" read, "x" stops it
        {"256/256/2000", 0, 0, 2000},     // modulo 256
        {"264/271/99", 8, 15, 1999},
        {"-1/-1/-1", 255, 255, 0},
        {"-256/-255/-70", 0, 1, 0},
        {"1/1/0", 1, 1, 2000},
        {"1/1/69", 1, 1, 2069},
        {"1/1/70", 1, 1, 1970},
        {"1/1/99", 1, 1, 1999},
        {"1/1/100", 1, 1, 100},
        {"1/1/1995", 1, 1, 1995},
        {"1/1/2000", 1, 1, 2000},
        {"1/1/99999", 1, 1, 9999},
        {"1/1/99999999999999999999", 1, 1, 9999},
        {"99999999999999999999/1/1", 255, 1, 2001},
        {"100/1/95", 100, 1, 1995}, // a month of three digits in the key
        {"12/100/95", 12, 100, 1995},
        {"9/100", 9, 100, {}},
        {"255/255/255", 255, 255, 255},
        {"12/31/99", 12, 31, 1999},
        {"1/1/00", 1, 1, 2000},
    };
    const auto headers = MessagesOfManyDays();
    for (const auto& c : cases) {
        const CEarliestDate earliest(c.text);
        for (const auto& header : headers) {
            const std::uint8_t* stamp = header->m_stamp.data();
            const std::string earliestKey = FormatDateKey(
                c.year.value_or(FullYear(stamp[STAMP_YEAR])), c.month.value_or(stamp[STAMP_MONTH]),
                c.day.value_or(stamp[STAMP_DAY]));
            SCOPED_TRACE(std::string(c.text) + " against " + FormatDateKey(header->m_stamp) +
                         ", earliest " + earliestKey);
            EXPECT_EQ(earliest.Admits(header->m_stamp),
                      FormatDateKey(header->m_stamp) >= earliestKey);
        }
    }
}

} // namespace
