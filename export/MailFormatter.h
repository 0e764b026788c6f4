// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "MessageDetails.h"
#include "MessageHeader.h"

#include <cstdint>
#include <string>

// One message in Internet message format, as every export writes it.
struct CMailMessage {
    std::string m_strHeaders;   // the header lines and the empty line after them
    std::string m_strBody;      // LF line ends
    std::string m_strEnvelope;  // the mbox "From " line, without its line feed
    std::string m_strMessageId; // "<left@right>"
};

// Headers From, To (every recipient), Subject, Date, Message-ID, the MIME ones
// and X-Quorvine-Path (the message file's path); the body is the text the
// viewer shows, in UTF-8. The Message-ID is the one the message itself gives
// (MessageIdOf) unless m_strMessageId is given. Needs nothing of the other
// messages, so that messages are formatted side by side.
[[nodiscard]] CMailMessage FormatMail(const CMessageHeader& header, const CMessageDetails& details,
                                      const std::string& path,
                                      const std::string* messageId = nullptr);

// What FormatMail is made of, for a message whose body is written in pieces
// (MailBodyStream.h): whether the Message-ID is made from the texts, the
// fingerprint of the texts before the body (which ContentFingerprint takes
// on over the body's pieces), and the message with every field but its body
// (empty), the body of the given transfer encoding.
[[nodiscard]] bool IdentifierIsBlank(const CMessageDetails& details);
[[nodiscard]] std::uint64_t HeadFingerprint(const CMessageHeader& header);
[[nodiscard]] CMailMessage FormatMailHead(const CMessageHeader& header, const std::string& path,
                                          const std::string& messageId,
                                          const std::string& transferEncoding);
