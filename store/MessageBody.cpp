// SPDX-License-Identifier: GPL-3.0-or-later
#include "MessageBody.h"

#include "MessageText.h"
#include "Win1252.h"

std::string MessageBodyText(const CMessageDetails& details) {
    if (details.m_parts.empty())
        return {};
    const CMessagePart& first = *details.m_parts.front();
    if (!first.m_pContent)
        return {};
    return Win1252ToUtf8(ConvertMessageText(first.m_pContent.get(), first.m_dwLength));
}
