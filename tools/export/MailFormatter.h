#pragma once

#include "MessageDetails.h"
#include "MessageHeader.h"
#include "MessageIds.h"

#include <string>

// One message in Internet message format, as every export writes it.
struct CMailMessage {
    std::string text;     // headers, an empty line, the body; LF line ends
    std::string envelope; // the mbox "From " line, without its line feed
};

// Headers From, To (every recipient), Subject, Date, Message-ID, the MIME
// ones and X-Quorvine-Path (the message file's path); the body is the text
// the viewer shows, in UTF-8. Message-IDs are unique over one formatter.
class CMailFormatter {
public:
    [[nodiscard]] CMailMessage Format(const CMessageHeader& header, const CMessageDetails& details,
                                      const std::string& path);

private:
    CMessageIds m_ids;
};
