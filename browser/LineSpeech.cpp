// SPDX-License-Identifier: GPL-3.0-or-later
#include "LineSpeech.h"

#include "BrowserTexts.h"
#include "CountText.h"
#include "ListLine.h"
#include "MessageEntry.h"
#include "Win1252.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace {

constexpr std::array<const char*, 12> MONTHS = {"January",   "February", "March",    "April",
                                                "May",       "June",     "July",     "August",
                                                "September", "October",  "November", "December"};

// "August 15, 1995, Minutes"; a stamp whose month names none keeps the
// line's own text, which shows the bytes as they are.
std::string MessageName(const CListLine& line) {
    const CStamp& stamp = line.m_pEntry->Stamp();
    const unsigned month = stamp[STAMP_MONTH];
    if (month < 1 || month > MONTHS.size())
        return Win1252ToUtf8(line.m_strText);
    const std::string_view subject = line.m_pEntry->Subject();
    return std::string(MONTHS[month - 1]) + ' ' + std::to_string(stamp[STAMP_DAY]) + ", " +
           std::to_string(1970 + stamp[STAMP_YEAR]) + ", " +
           (subject.empty() ? std::string(NO_SUBJECT_SPOKEN) : Win1252ToUtf8(subject));
}

// "Mail from Ann:" read as "Mail from Ann, 12 messages".
std::string GroupName(const CListLine& line) {
    std::string_view text = line.m_strText;
    if (text.ends_with(':'))
        text.remove_suffix(1);
    return Win1252ToUtf8(text) + ", " + CountedText(line.m_nMessages, "message", "messages");
}

std::string Name(const CListLine& line) {
    switch (line.m_nKind) {
    case LINE_SENT_TO:
    case LINE_FROM:
        return GroupName(line);
    case LINE_MESSAGE:
        if (line.m_pEntry != nullptr)
            return MessageName(line);
        break;
    default:
        break;
    }
    return Win1252ToUtf8(line.m_strText);
}

// The siblings a line stands among. A correspondent holds at most its two
// groups, and a group all its messages once it is open.
std::size_t SetSize(const CListLine& line, const CListLine& lastLine) {
    if (line.m_pParent == nullptr) {
        const CListLine* top = &lastLine;
        while (top->m_pParent != nullptr)
            top = top->m_pParent;
        return std::size_t{top->m_nSiblingIndex} + 1;
    }
    if (line.m_pParent->m_nDepth == 1)
        return line.m_pParent->m_nMessages;
    return line.m_nSiblingIndex + (line.m_bLast ? 1 : 2);
}

std::string Described(int level, std::size_t position, std::size_t size) {
    return std::string(LINE_LEVEL_SPOKEN) + ' ' + std::to_string(level) + ", " +
           GroupedCount(position) + ' ' + LINE_PLACE_SPOKEN + ' ' + GroupedCount(size);
}

} // namespace

CLineSpeech LineSpeech(const CListLine& line, const CListLine& lastLine) {
    CLineSpeech speech;
    speech.m_strName = Name(line);
    speech.m_nLevel = line.m_nDepth + 1;
    speech.m_nPosition = std::size_t{line.m_nSiblingIndex} + 1;
    // A set never reads as smaller than the place in it.
    speech.m_nSetSize = std::max(SetSize(line, lastLine), speech.m_nPosition);
    speech.m_strDescription = Described(speech.m_nLevel, speech.m_nPosition, speech.m_nSetSize);
    speech.m_bExpandable = line.m_bFolder;
    speech.m_bExpanded = line.m_bFolder && line.m_bExpanded;
    speech.m_bCheckable = line.m_nKind == LINE_MESSAGE;
    speech.m_bChecked = speech.m_bCheckable && line.m_bMarked;
    return speech;
}
