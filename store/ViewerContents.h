// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "MessageDetails.h"
#include "MessageHeader.h"

#include <cstdint>
#include <string>

// Every text a viewer shows for one message, converted to UTF-8 (the body to
// UTF-16, the form its control holds, so that a long text is converted once)
// from the Windows-1252 of the message file. The window only puts them on
// screen. The details are read with EPartContents::LoadShown, so that a text
// longer than SHOWN_TEXT_LENGTH shows in part.
struct CViewerContents {
    std::string m_strTitle;           // "EMail Viewer - " and the subject on one line, isolated
    std::string m_strTo;              // first recipient's name, ", ", address; empty without one
    std::string m_strFrom;            // sender's name, ", ", sender's address
    std::string m_strMessageId;       // "Message ID: " and the identifier
    std::string m_strStamp;           // date and time, at most 17 characters
    std::u16string m_strBody;         // MessageBodyUtf16 (MessageBody.h); may be empty
    std::uint64_t m_nBodyLeftOut = 0; // bytes of the stored text the body leaves out
};

[[nodiscard]] CViewerContents MakeViewerContents(const CMessageHeader& header,
                                                 const CMessageDetails& details);
