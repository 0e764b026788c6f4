// SPDX-License-Identifier: GPL-3.0-or-later
#include "MessageBody.h"

#include "MessageText.h"
#include "Win1252.h"

namespace {

// The first part's text with its markers turned into CR LF, still in
// Windows-1252.
std::string ConvertedText(const CMessageDetails& details) {
    if (details.m_parts.empty())
        return {};
    const CMessagePart& first = *details.m_parts.front();
    if (!first.m_pContent)
        return {};
    return ConvertMessageText(first.m_pContent.get(), first.m_dwLength);
}

} // namespace

std::string MessageBodyText(const CMessageDetails& details) {
    return Win1252ToUtf8(ConvertedText(details));
}

std::u16string MessageBodyUtf16(const CMessageDetails& details) {
    return Win1252ToUtf16(ConvertedText(details));
}
