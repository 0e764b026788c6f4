// SPDX-License-Identifier: GPL-3.0-or-later
#include "MessageBody.h"

#include "MessageText.h"
#include "Win1252.h"

namespace {

// The first part when it carries loaded content, else null.
const CMessagePart* LoadedText(const CMessageDetails& details) {
    if (details.m_parts.empty() || !details.m_parts.front()->m_pContent)
        return nullptr;
    return details.m_parts.front().get();
}

// How many of the loaded bytes are converted: all of a whole text; of one
// loaded in part, all but a marker's start at the end, an at sign or an at
// sign and a b whose line break was not loaded, which would else show as
// text of its own.
std::size_t ShownLength(const CMessagePart& text) {
    const std::size_t length = text.m_nLoaded;
    if (length == text.m_dwLength)
        return length;
    const char* content = text.m_pContent.get();
    if (length >= 1 && content[length - 1] == '@')
        return length - 1;
    if (length >= 2 && content[length - 2] == '@' && content[length - 1] == 'b')
        return length - 2;
    return length;
}

// The first part's text with its markers turned into CR LF, still in
// Windows-1252.
std::string ConvertedText(const CMessageDetails& details) {
    const CMessagePart* text = LoadedText(details);
    return text ? ConvertMessageText(text->m_pContent.get(), ShownLength(*text)) : std::string();
}

} // namespace

std::string MessageBodyText(const CMessageDetails& details) {
    return Win1252ToUtf8(ConvertedText(details));
}

std::u16string MessageBodyUtf16(const CMessageDetails& details) {
    return Win1252ToUtf16(ConvertedText(details));
}

std::uint64_t MessageBodyLeftOut(const CMessageDetails& details) {
    const CMessagePart* text = LoadedText(details);
    return text ? text->m_dwLength - ShownLength(*text) : 0;
}
