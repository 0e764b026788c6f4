// SPDX-License-Identifier: GPL-3.0-or-later
#include "Message.h"

#include <utility>

namespace storewriter {

// Moves its arguments into a default Message. The optional groups stay present there, which the
// encoder demands once a recipient is given.
Message MakeMessage(Text subject, Address from, Address to, Stamp date, Text body) {
    Message message;
    message.stamp = date;
    message.subject = std::move(subject);
    message.fromName = std::move(from.name);
    message.fromAddress = std::move(from.address);
    message.recipients.push_back(std::move(to));
    Part part;
    part.content = std::move(body);
    message.parts.push_back(std::move(part));
    return message;
}

} // namespace storewriter
