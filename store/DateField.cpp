/*
 * Parses a date typed as three numbers and accepts it only if the whole field fits. ReadDate calls
 * ReadNumber three times over one shared position, checking the separator between calls, then what
 * follows the year, then the ranges. Validation tries slashes alone; acceptance tries slashes
 * first and dashes second, so a slash date comes back exactly as typed while a dash date is
 * rebuilt from its numbers. Failure at any step yields an empty optional.
 */
#include "DateField.h"

#include <cctype>
#include <cstdio>

namespace {

constexpr long long kTooLarge = 1LL << 40;

struct CNumber {
    long long value = 0;
    int digits = 0; // digits written, a base prefix not counted
};

bool IsDigitOf(char c, int base) {
    if (base == 16)
        return std::isxdigit(static_cast<unsigned char>(c)) != 0;
    return c >= '0' && c < '0' + base;
}

int DigitValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    return std::tolower(static_cast<unsigned char>(c)) - 'a' + 10;
}

// One number read as "%i" reads it, from pos on; pos moves past it.
std::optional<CNumber> ReadNumber(const std::string& text, std::size_t& pos) {
    while (pos < text.size() && std::isspace(static_cast<unsigned char>(text[pos])))
        ++pos;
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-'))
        negative = text[pos++] == '-';
    int base = 10;
    if (pos < text.size() && text[pos] == '0') {
        // The 0 stays in place to be read as an octal digit: "010" is 8, but "08" gives 0 and
        // stops at the 8, which ReadDate then rejects.
        base = 8;
        if (pos + 2 < text.size() && (text[pos + 1] == 'x' || text[pos + 1] == 'X') &&
            IsDigitOf(text[pos + 2], 16)) {
            base = 16;
            pos += 2;
        }
    }
    CNumber number;
    while (pos < text.size() && IsDigitOf(text[pos], base)) {
        // From 2^40 on the value stops growing while digits are still consumed, so a very long
        // number cannot overflow and still fails the range checks.
        if (number.value < kTooLarge)
            number.value = number.value * base + DigitValue(text[pos]);
        ++number.digits;
        ++pos;
    }
    if (number.digits == 0)
        return std::nullopt;
    if (negative)
        number.value = -number.value;
    return number;
}

int LastDay(long long month) {
    if (month == 4 || month == 6 || month == 9 || month == 11)
        return 30;
    return month == 2 ? 29 : 31;
}

struct CDate {
    long long month;
    long long day;
    long long year;
};

// The date in text with the given separator, when it is valid.
std::optional<CDate> ReadDate(const std::string& text, char separator) {
    std::size_t pos = 0;
    CNumber numbers[3];
    for (int i = 0; i < 3; ++i) {
        if (i > 0 && (pos >= text.size() || text[pos++] != separator))
            return std::nullopt;
        const auto number = ReadNumber(text, pos);
        if (!number)
            return std::nullopt;
        numbers[i] = *number;
    }
    if (pos < text.size() && !std::isspace(static_cast<unsigned char>(text[pos])))
        return std::nullopt;
    const CDate date{numbers[0].value, numbers[1].value, numbers[2].value};
    // The year's digits are counted as well as its value: "007" is 7 but has three digits, so it
    // is refused.
    const bool valid = date.month >= 1 && date.month <= 12 && date.day >= 1 &&
                       date.day <= LastDay(date.month) && date.year >= 0 && date.year <= 99 &&
                       numbers[2].digits <= 2;
    return valid ? std::optional<CDate>(date) : std::nullopt;
}

} // namespace

bool IsValidDateField(const std::string& text) {
    return ReadDate(text, '/').has_value();
}

std::optional<std::string> AcceptDateField(const std::string& text) {
    if (IsValidDateField(text))
        return text;
    const auto dash = ReadDate(text, '-');
    if (!dash)
        return std::nullopt;
    // The ranges are already checked, so the longest result is "12/31/99". Numbers come out in
    // decimal: "010-1-95" becomes "8/1/95".
    char slash[64];
    std::snprintf(slash, sizeof slash, "%lld/%lld/%lld", dash->month, dash->day, dash->year);
    return std::string(slash);
}
