/*
 * Turns names, addresses, subjects and date stamps into the forms that mail headers and mbox lines
 * demand. Text passes unchanged where it is plain ASCII, and otherwise becomes quoted strings or
 * base64 encoded words in UTF-8. Addresses are first brought into Internet form, which
 * FormatMailbox then combines with the name. All date functions go through DateParts, so a stamp
 * with impossible values yields the same corrected date in each of them.
 */
#include "MailHeaders.h"

#include "AsciiCase.h"
#include "DateKey.h"
#include "Win1252.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

namespace {

constexpr std::string_view kBase64 =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
// An encoded word holds at most 75 characters: 12 of them are its frame, so
// 45 bytes of text, 60 in base64, fit in one.
constexpr std::size_t kWordBytes = 45;

// Takes three bytes as 24 bits and writes them as four groups of six. A short last group is filled
// with zero bits and padded: the single byte "A" (0x41) gives 16, 16 and so "QQ==".
std::string Base64(std::string_view bytes) {
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t n = std::min<std::size_t>(3, bytes.size() - i);
        unsigned value = 0;
        for (std::size_t k = 0; k < 3; ++k)
            value = value << 8 | (k < n ? static_cast<unsigned char>(bytes[i + k]) : 0u);
        for (std::size_t k = 0; k < 4; ++k)
            out += k <= n ? kBase64[(value >> (18 - 6 * k)) & 0x3F] : '=';
    }
    return out;
}

// Holds on platforms with signed and unsigned char alike: bytes from 0x80 up fail one comparison
// or the other. Line feeds fail too, so text with one is encoded and cannot start a new header
// line.
bool IsPrintableAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c < 0x7F; });
}

// Encoded words for UTF-8 text, never splitting a character, separated by a
// folding line break.
std::string EncodedWords(std::string_view utf8) {
    std::string out;
    std::size_t i = 0;
    while (i < utf8.size()) {
        std::size_t end = std::min(utf8.size(), i + kWordBytes);
        // Steps back while the next word would start inside a character. With 44 ASCII bytes and
        // then a two-byte character, the end moves from 45 to 44. Stopping at i + 1 keeps the loop
        // advancing even on malformed text.
        while (end < utf8.size() && end > i + 1 &&
               (static_cast<unsigned char>(utf8[end]) & 0xC0) == 0x80)
            --end;
        // Readers drop the white space between two adjacent encoded words, so the break does not
        // show in the text.
        if (!out.empty())
            out += "\n ";
        out += "=?UTF-8?B?" + Base64(utf8.substr(i, end - i)) + "?=";
        i = end;
    }
    return out;
}

// The dot is not included, so a name like "J. Smith" has to be quoted; addresses allow it
// separately.
bool IsAtomText(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
           std::string_view("!#$%&'*+-/=?^_`{|}~").find(c) != std::string_view::npos;
}

std::string Quoted(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\')
            out += '\\';
        out += c;
    }
    return out + "\"";
}

std::string Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

// Digits, one comma, digits, as in "70000,123". A second comma lands in the second part and fails
// the digit test.
bool IsCompuServeNumber(std::string_view address) {
    const auto comma = address.find(',');
    const auto digits = [](std::string_view part) {
        return !part.empty() &&
               std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    return comma != std::string_view::npos && digits(address.substr(0, comma)) &&
           digits(address.substr(comma + 1));
}

struct CDateParts {
    int year, month, day, hour, minute;
};

// month has to be 1 to 12, as it indexes the table; DateParts clamps it before calling.
int DaysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}

CDateParts DateParts(const CStamp& stamp) {
    CDateParts parts{FullYear(stamp[STAMP_YEAR]), std::clamp<int>(stamp[STAMP_MONTH], 1, 12), 0,
                     std::min<int>(stamp[STAMP_HOUR], 23), std::min<int>(stamp[STAMP_MINUTE], 59)};
    // The day comes last because its limit depends on the corrected year and month: day 31 of
    // month 2 in 1995 becomes 28.
    parts.day = std::clamp<int>(stamp[STAMP_DAY], 1, DaysInMonth(parts.year, parts.month));
    return parts;
}

// Days since 1 January 1970 of a day of the Gregorian calendar.
long long DaysSinceEpoch(int year, int month, int day) {
    // Years are counted from March, which puts the leap day at the end of the year. For 1 January
    // 1970, y is 1969, era 4, yearOfEra 369, dayOfYear 306 and dayOfEra 135080; 4 * 146097 +
    // 135080 - 719468 is 0.
    const int y = month <= 2 ? year - 1 : year;
    const int era = y / 400;
    const int yearOfEra = y - era * 400;
    const int dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return static_cast<long long>(era) * 146097 + dayOfEra - 719468;
}

// Starts with Thursday because day 0, 1 January 1970, was one. 15 August 1995 is day 9357, which
// leaves 5 and so "Tue".
constexpr const char* kWeekdays[] = {"Thu", "Fri", "Sat", "Sun", "Mon", "Tue", "Wed"};
constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

const char* Weekday(const CDateParts& parts) {
    return kWeekdays[DaysSinceEpoch(parts.year, parts.month, parts.day) % 7];
}

} // namespace

std::string EncodeHeaderText(const std::string& win1252) {
    return EncodeUtf8HeaderText(Win1252ToUtf8(win1252));
}

std::string EncodeUtf8HeaderText(const std::string& utf8) {
    // Plain text that holds "=?" is encoded too, or a reader could take it for an encoded word.
    if (IsPrintableAscii(utf8) && utf8.find("=?") == std::string::npos)
        return utf8;
    return EncodedWords(utf8);
}

std::string FormatPhrase(const std::string& win1252) {
    if (win1252.empty())
        return "\"\"";
    // Comes before the quoting below, since encoded words are not recognised inside a quoted
    // string.
    if (!IsPrintableAscii(win1252) || win1252.find("=?") != std::string::npos)
        return EncodedWords(Win1252ToUtf8(win1252));
    // Words with single spaces between them may stand unquoted. Outer or double spaces need quotes
    // to survive, as does punctuation: "Smith, Ann" would otherwise read as two addresses.
    const bool plain = std::all_of(win1252.begin(), win1252.end(),
                                   [](char c) { return c == ' ' || IsAtomText(c); }) &&
                       win1252.front() != ' ' && win1252.back() != ' ' &&
                       win1252.find("  ") == std::string::npos;
    return plain ? win1252 : Quoted(win1252);
}

std::string FormatInternetAddress(const std::string& win1252) {
    std::string address = Trimmed(win1252);
    constexpr std::string_view kInternet = "INTERNET:";
    if (address.size() > kInternet.size() &&
        EqualsIgnoringAsciiCase(std::string_view(address).substr(0, kInternet.size()), kInternet))
        address = Trimmed(std::string_view(address).substr(kInternet.size()));
    if (address.empty())
        return {};
    if (IsCompuServeNumber(address)) {
        std::replace(address.begin(), address.end(), ',', '.');
        return address + "@compuserve.com";
    }
    const std::string utf8 = Win1252ToUtf8(address);
    const bool plain = std::all_of(utf8.begin(), utf8.end(),
                                   [](char c) { return IsAtomText(c) || c == '.' || c == '@'; });
    // Taken as an Internet address only with exactly one "@" that has text on both sides.
    if (plain && std::count(utf8.begin(), utf8.end(), '@') == 1 && utf8.front() != '@' &&
        utf8.back() != '@')
        return utf8;
    // Whatever else was given is kept as a quoted local part, so "SALES DESK" becomes "SALES
    // DESK"@compuserve.com.
    return Quoted(utf8) + "@compuserve.com";
}

std::string FormatMailbox(const std::string& name, const std::string& address) {
    const std::string internetAddress = FormatInternetAddress(address);
    const std::string trimmed = Trimmed(name);
    // A name without an address is written as an empty group, "Ann:;", which is valid syntax and
    // keeps the name visible.
    if (internetAddress.empty())
        return (trimmed.empty() ? std::string("undisclosed-recipients") : FormatPhrase(trimmed)) +
               ":;";
    if (trimmed.empty())
        return "<" + internetAddress + ">";
    return FormatPhrase(trimmed) + " <" + internetAddress + ">";
}

std::string FormatMailDate(const CStamp& stamp) {
    const CDateParts parts = DateParts(stamp);
    char text[64];
    // The zone -0000 says that the time's relation to UTC is unknown. The seconds are fixed at 00.
    std::snprintf(text, sizeof text, "%s, %02d %s %04d %02d:%02d:00 -0000", Weekday(parts),
                  parts.day, kMonths[parts.month - 1], parts.year, parts.hour, parts.minute);
    return text;
}

std::string FormatEnvelopeDate(const CStamp& stamp) {
    const CDateParts parts = DateParts(stamp);
    char text[64];
    // The mbox form has no zone, puts the year last and pads the day with a space: "Tue Aug 15
    // 14:30:00 1995".
    std::snprintf(text, sizeof text, "%s %s %2d %02d:%02d:00 %04d", Weekday(parts),
                  kMonths[parts.month - 1], parts.day, parts.hour, parts.minute, parts.year);
    return text;
}

// Counts the stamp's time as if it were UTC, without any zone shift. 15 August 1995 14:30 gives
// 9357 * 86400 + 52200 = 808497000.
long long StampSeconds(const CStamp& stamp) {
    const CDateParts parts = DateParts(stamp);
    return DaysSinceEpoch(parts.year, parts.month, parts.day) * 86400 + parts.hour * 3600LL +
           parts.minute * 60LL;
}
