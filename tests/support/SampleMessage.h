// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Message.h"

// A well-formed message with a subject ("Minutes"), a sender (Ann Smith,
// 70000,100), one recipient (Bob Jones, 70000,200), an identifier
// (ABC123), a date (14:30 on 15 August 1995) and a two-line text.
[[nodiscard]] storewriter::Message SampleMessage();
