// SPDX-License-Identifier: GPL-3.0-or-later
#include "SampleMessage.h"

#include "BodyText.h"

// Builds the message through MakeMessage and sets the identifier afterwards on the result, so each
// caller gets a fresh copy to alter.
storewriter::Message SampleMessage() {
    storewriter::Message message =
        storewriter::MakeMessage("Minutes", {"Ann Smith", "70000,100"}, {"Bob Jones", "70000,200"},
                                 storewriter::Stamp::At(1995, 8, 15, 14, 30),
                                 storewriter::BodyText({"First line", "Second line"}));
    message.messageId = "ABC123";
    return message;
}
