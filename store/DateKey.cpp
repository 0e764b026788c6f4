#include "DateKey.h"

#include <cstdio>

namespace {

constexpr int FIRST_YEAR = 1970;

} // namespace

int FullYear(std::uint8_t yearByte) {
    return FIRST_YEAR + yearByte;
}

int TwoDigitYear(std::uint8_t yearByte) {
    return FullYear(yearByte) % 100;
}

std::string FormatDateKey(const CMessageHeader& header) {
    return FormatDateKey(FullYear(header.m_stamp[STAMP_YEAR]), header.m_stamp[STAMP_MONTH],
                         header.m_stamp[STAMP_DAY]);
}

std::string FormatDateKey(int fullYear, int month, int day) {
    char key[3 * 12 + 1];
    std::snprintf(key, sizeof key, "%04i%02i%02i", fullYear, month, day);
    return key;
}
