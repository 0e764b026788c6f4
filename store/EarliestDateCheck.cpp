#include "EarliestDateCheck.h"

#include "DateFields.h"

#include <cstdio>

namespace {

constexpr long LAST_MONTH = 12;
constexpr long LAST_YEAR = 99; // the year has at most two digits

bool IsValid(const CDateFields& date) {
    if (!date.month || !date.day || !date.year)
        return false;
    return *date.month >= 1 && *date.month <= LAST_MONTH && *date.day >= 1 &&
           *date.day <= LastDayOfMonth(*date.month) && *date.year >= 0 && *date.year <= LAST_YEAR;
}

} // namespace

int LastDayOfMonth(long month) {
    switch (month) {
    case 4:
    case 6:
    case 9:
    case 11:
        return 30;
    case 2:
        return 29;
    default:
        return 31;
    }
}

bool IsValidEarliestDate(const std::string& text) {
    return IsValid(ReadDateFields(text, '/'));
}

std::optional<std::string> SlashFormOfDashDate(const std::string& text) {
    const CDateFields date = ReadDateFields(text, '-');
    if (!IsValid(date))
        return std::nullopt;
    char slash[16];
    std::snprintf(slash, sizeof slash, "%i/%i/%i", static_cast<int>(*date.month),
                  static_cast<int>(*date.day), static_cast<int>(*date.year));
    return std::string(slash);
}

std::optional<std::string> AcceptedEarliestDate(const std::string& text) {
    if (IsValidEarliestDate(text))
        return text;
    return SlashFormOfDashDate(text);
}
