// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "MessageDetails.h"

#include <cstdint>
#include <string>

// A message's body text, as the viewer shows it and the exporter writes it:
// the first part's text with its line-break markers turned into CR LF
// (MessageText.h), converted to UTF-8 from Windows-1252. Empty when the
// message has no part or its first part carries no loaded content; of a text
// loaded in part (EPartContents::LoadShown), the loaded start.
[[nodiscard]] std::string MessageBodyText(const CMessageDetails& details);

// The same text in UTF-16, as the viewer's body control holds it.
[[nodiscard]] std::u16string MessageBodyUtf16(const CMessageDetails& details);

// How many bytes of the stored text the body leaves out: 0 unless the text
// was loaded in part.
[[nodiscard]] std::uint64_t MessageBodyLeftOut(const CMessageDetails& details);
