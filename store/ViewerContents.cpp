// SPDX-License-Identifier: GPL-3.0-or-later
#include "ViewerContents.h"

#include "MessageBody.h"
#include "OutsideText.h"
#include "TimeStamp.h"
#include "Win1252.h"

namespace {

// The header shows this many characters of the date and time.
constexpr std::size_t STAMP_LENGTH = 17;

// Joined before the conversion: the separator is ASCII, which Windows-1252 and UTF-8 encode alike.
std::string AddressLine(const std::string& name, const std::string& address) {
    return Win1252ToUtf8(name + ", " + address);
}

} // namespace

CViewerContents MakeViewerContents(const CMessageHeader& header, const CMessageDetails& details) {
    CViewerContents contents;
    contents.m_strTitle =
        "EMail Viewer - " + ShownAsIs(Win1252ToUtf8(header.m_strSubject), EShownIn::Title);
    // Only the first recipient is shown, however many there are. Without one m_strTo stays empty,
    // since front() must not be called on an empty list.
    if (!header.m_recipients.empty()) {
        const CAddressEntry& first = *header.m_recipients.front();
        contents.m_strTo = AddressLine(first.m_strName, first.m_strAddress);
    }
    contents.m_strFrom = AddressLine(header.m_strFromName, header.m_strFromAddress);
    contents.m_strMessageId = "Message ID: " + Win1252ToUtf8(details.m_strMessageId);
    // Cuts the longer text that out-of-range stamp bytes give; a text shorter than 17 characters
    // would pass whole, as substr from 0 cannot throw.
    contents.m_strStamp = FormatTimeStamp(header.m_stamp).substr(0, STAMP_LENGTH);
    contents.m_strBody = MessageBodyUtf16(details);
    contents.m_nBodyLeftOut = MessageBodyLeftOut(details);
    return contents;
}
