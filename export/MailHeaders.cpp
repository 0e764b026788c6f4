// SPDX-License-Identifier: GPL-3.0-or-later
#include "MailHeaders.h"

#include "AsciiCase.h"
#include "DateKey.h"
#include "MessageIds.h"
#include "Utf8Text.h"
#include "Win1252.h"

#include <algorithm>
#include <cstdio>
#include <string_view>
#include <vector>

namespace {

// Turns the names, addresses, subjects and stamps of message files into header text. AddMailbox
// lets FormatInternetAddress settle the address, then writes the display name through AddPhrase.
// AddPhrase and TextHeader both try to fold plain text first and fall back to encoded words when
// it does not qualify or a piece is too long. The date functions all start from DateParts, which
// brings month, day, hour and minute into range before they serve as table indexes or day counts.
bool IsPrintableAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c < 0x7F; });
}

// Dot, comma, at sign and blank are not among these, so a name such as "J. Smith" is written in
// quotes.
bool IsAtomText(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
           std::string_view("!#$%&'*+-/=?^_`{|}~").find(c) != std::string_view::npos;
}

// Atoms joined by single dots.
bool IsDotAtom(std::string_view text) {
    return !text.empty() && text.front() != '.' && text.back() != '.' &&
           text.find("..") == std::string_view::npos &&
           std::all_of(text.begin(), text.end(), [](char c) { return IsAtomText(c) || c == '.'; });
}

// The lengths SMTP allows a local part and a whole address.
constexpr std::size_t LONGEST_LOCAL_PART = 64;
constexpr std::size_t LONGEST_ADDRESS = 254;

// Splits at the first at sign. A second one would fall into the right-hand part, where IsDotAtom
// refuses it, so exactly one can pass.
bool IsAddrSpec(std::string_view text) {
    const auto at = text.find('@');
    return at != std::string_view::npos && at <= LONGEST_LOCAL_PART &&
           text.size() <= LONGEST_ADDRESS && IsDotAtom(text.substr(0, at)) &&
           IsDotAtom(text.substr(at + 1));
}

// Text that may stand between quotes as a local part without a quoted pair.
bool IsPlainQuotable(std::string_view text) {
    return text.size() <= LONGEST_LOCAL_PART && IsPrintableAscii(text) &&
           text.find_first_of("\"\\") == std::string_view::npos &&
           text.find("=?") == std::string_view::npos;
}

// A line of a header holds a token of at most this many characters after
// the blank that starts it.
constexpr std::size_t LONGEST_TOKEN = 77;

// Puts a backslash before quotes and backslashes: a"b becomes "a\"b". The result can therefore be
// more than twice as long as the text.
std::string Quoted(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\')
            out += '\\';
        out += c;
    }
    return out + "\"";
}

// Takes off blanks only, not tabs; text of nothing but blanks becomes empty.
std::string Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

// The pieces of text between the blanks that a fold may stand in front of:
// each blank before a character that is not one.
std::vector<std::string_view> FoldablePieces(std::string_view text) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    // A run of blanks splits at its last one and the others stay with the piece before: "a  b"
    // gives "a " and "b", and the blank that Add puts between them completes the run. Blanks at
    // either end of the text never split.
    for (std::size_t i = 1; i + 1 < text.size(); ++i) {
        if (text[i] == ' ' && text[i + 1] != ' ') {
            pieces.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    pieces.push_back(text.substr(start));
    return pieces;
}

// Adds the pieces of the text between its foldable blanks, suffix after
// the last; false, adding nothing, when a piece is too long for a line.
bool AddFolded(CHeaderFolder& field, const std::string& text, std::string_view suffix) {
    // All pieces are checked before the first Add, because a token cannot be taken back from the
    // field and the caller may still choose encoded words.
    const std::vector<std::string_view> pieces = FoldablePieces(text);
    if (!std::all_of(pieces.begin(), pieces.end(), [&](std::string_view piece) {
            return piece.size() + suffix.size() <= LONGEST_TOKEN;
        }))
        return false;
    for (std::size_t i = 0; i < pieces.size(); ++i)
        field.Add(std::string(pieces[i]) + (i + 1 == pieces.size() ? std::string(suffix) : ""));
    return true;
}

// A display name (UTF-8) as a phrase, suffix after it: atoms; else a quoted
// string, folded at its blanks; else (text outside ASCII, text that looks
// like an encoded word, a run too long to fold) encoded words.
void AddPhrase(CHeaderFolder& field, const std::string& utf8, std::string_view suffix) {
    const std::string text = VisibleText(utf8);
    if (IsPrintableAscii(text) && text.find("=?") == std::string::npos) {
        // Blanks at the ends or in a row carry no meaning between atoms, so text that has them
        // goes into quotes to keep them. The text must not be empty here, as front and back are
        // read.
        const bool atoms = std::all_of(text.begin(), text.end(),
                                       [](char c) { return c == ' ' || IsAtomText(c); }) &&
                           text.front() != ' ' && text.back() != ' ' &&
                           text.find("  ") == std::string::npos;
        if (AddFolded(field, atoms ? text : Quoted(text), suffix))
            return;
    }
    field.AddEncodedWords(text, suffix);
}

// The split is at the first comma; a second one is not a digit and fails the test.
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

// The month must be 1 to 12, as it indexes the table; DateParts sees to that.
int DaysInMonth(int year, int month) {
    static constexpr int DAYS[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : DAYS[month - 1];
}

CDateParts DateParts(const CStamp& stamp) {
    CDateParts parts{FullYear(stamp[STAMP_YEAR]), std::clamp<int>(stamp[STAMP_MONTH], 1, 12), 0,
                     std::min<int>(stamp[STAMP_HOUR], 23), std::min<int>(stamp[STAMP_MINUTE], 59)};
    // The day waits until year and month are settled, since its upper limit depends on both: day
    // 31 in month 4 becomes 30.
    parts.day = std::clamp<int>(stamp[STAMP_DAY], 1, DaysInMonth(parts.year, parts.month));
    return parts;
}

// Days since 1 January 1970 of a day of the Gregorian calendar.
long long DaysSinceEpoch(int year, int month, int day) {
    // Years are counted from March, so that a leap day comes last; January and February belong to
    // the year before. For 1 January 1970, era is 4, yearOfEra 369 and dayOfYear 306, so dayOfEra
    // is 135080 and 584388 + 135080 - 719468 gives 0.
    const int y = month <= 2 ? year - 1 : year;
    const int era = y / 400;
    const int yearOfEra = y - era * 400;
    const int dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return static_cast<long long>(era) * 146097 + dayOfEra - 719468;
}

// Starts with Thursday because day 0, 1 January 1970, was one. 15 August 1995 is day 9357, and
// 9357 % 7 is 5: Tue.
constexpr const char* WEEKDAYS[] = {"Thu", "Fri", "Sat", "Sun", "Mon", "Tue", "Wed"};
constexpr const char* MONTHS[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                  "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

const char* Weekday(const CDateParts& parts) {
    return WEEKDAYS[DaysSinceEpoch(parts.year, parts.month, parts.day) % 7];
}

} // namespace

std::string TextHeader(std::string_view name, const std::string& utf8) {
    // AddEncodedWords may not be given empty text, so an empty value is finished here.
    if (utf8.empty())
        return std::string(name) + ": \n";
    if (IsPrintableAscii(utf8) && utf8.find("=?") == std::string::npos && utf8.front() != ' ') {
        CHeaderFolder plain(name);
        // Overlong is asked as well, because the first token stands on the name's line whether it
        // fits or not. A rejected attempt is dropped whole and the encoded field starts in a fresh
        // folder.
        if (AddFolded(plain, utf8, {}) && !plain.Overlong())
            return plain.Text();
    }
    CHeaderFolder encoded(name);
    encoded.AddEncodedWords(utf8);
    return encoded.Text();
}

CInternetAddress FormatInternetAddress(const std::string& win1252) {
    std::string address = Trimmed(win1252);
    constexpr std::string_view INTERNET = "INTERNET:";
    // The prefix comes off only when something follows it; a bare "INTERNET:" is treated as
    // ordinary text.
    if (address.size() > INTERNET.size() &&
        EqualsIgnoringAsciiCase(std::string_view(address).substr(0, INTERNET.size()), INTERNET))
        address = Trimmed(std::string_view(address).substr(INTERNET.size()));
    if (address.empty())
        return {};
    if (IsCompuServeNumber(address)) {
        std::replace(address.begin(), address.end(), ',', '.');
        return {address + "@compuserve.com"};
    }
    // Has to come before the quotable test, which accepts an at sign too and would turn a whole
    // address into a quoted local part.
    if (IsAddrSpec(address))
        return {address};
    if (IsPlainQuotable(address))
        return {Quoted(address) + "@compuserve.com"};
    char standIn[64];
    // The fingerprint is taken of the text before trimming. The result has 9 + 16 + 17 = 42
    // characters, which fits the buffer.
    std::snprintf(standIn, sizeof standIn, "stand-in.%016llx@quorvine.invalid",
                  static_cast<unsigned long long>(ContentFingerprint(win1252)));
    return {standIn, true};
}

void AddMailbox(CHeaderFolder& field, const std::string& name, const std::string& address,
                std::string_view suffix) {
    const CInternetAddress internet = FormatInternetAddress(address);
    std::string display = Win1252ToUtf8(Trimmed(name));
    if (internet.m_bStandIn)
        display = (display.empty() ? "" : display + ", ") + Win1252ToUtf8(address);
    if (internet.m_strAddrSpec.empty()) {
        // A group needs a name before its colon, so a fixed one serves when the file gives none.
        AddPhrase(field, display.empty() ? std::string("undisclosed-recipients") : display,
                  ":;" + std::string(suffix));
        return;
    }
    if (!display.empty())
        AddPhrase(field, display, {});
    field.Add("<" + internet.m_strAddrSpec + ">" + std::string(suffix));
}

std::string FormatMailDate(const CStamp& stamp) {
    const CDateParts parts = DateParts(stamp);
    char text[64];
    // Seconds are written as 00 because the parts end at the minute.
    std::snprintf(text, sizeof text, "%s, %02d %s %04d %02d:%02d:00 -0000", Weekday(parts),
                  parts.day, MONTHS[parts.month - 1], parts.year, parts.hour, parts.minute);
    return text;
}

std::string FormatEnvelopeDate(const CStamp& stamp) {
    const CDateParts parts = DateParts(stamp);
    char text[64];
    // The day is padded with a blank here, not a zero: the fifth is " 5", while the Date field has
    // "05".
    std::snprintf(text, sizeof text, "%s %s %2d %02d:%02d:00 %04d", Weekday(parts),
                  MONTHS[parts.month - 1], parts.day, parts.hour, parts.minute, parts.year);
    return text;
}

// Uses the same adjusted parts as the written dates, so a file's time agrees with its Date field.
long long StampSeconds(const CStamp& stamp) {
    const CDateParts parts = DateParts(stamp);
    return DaysSinceEpoch(parts.year, parts.month, parts.day) * 86400 + parts.hour * 3600LL +
           parts.minute * 60LL;
}
