// SPDX-License-Identifier: GPL-3.0-or-later
#include "MessageText.h"

#include <cstring>

namespace {

constexpr char AT = 0x40;
constexpr char LOWER_B = 0x62;
constexpr char CR = 0x0D;
constexpr char LF = 0x0A;
constexpr char LINE_BREAK[] = {CR, LF};

} // namespace

std::string ConvertMessageText(const char* content, std::size_t length) {
    std::string out;
    // Markers shorten the text and only the LFs after a marker lengthen it,
    // so the usual room is the content plus a little; the string grows past
    // that when a text needs more, so nothing is ever cut.
    out.reserve(length + 1024);
    CMessageTextConverter converter;
    converter.Convert(content, length, out);
    converter.Finish(out);
    return out;
}

void CMessageTextConverter::Convert(const char* content, std::size_t length, std::string& out) {
    std::size_t i = 0;
    while (i < length) {
        const char c = content[i];
        switch (m_state) {
        case EState::Plain: {
            // Plain runs are copied in one piece up to the next at sign.
            const void* at = std::memchr(content + i, AT, length - i);
            const std::size_t next =
                at ? static_cast<std::size_t>(static_cast<const char*>(at) - content) : length;
            out.append(content + i, next - i);
            i = next;
            if (i < length) {
                m_state = EState::At;
                ++i;
            }
            break;
        }
        case EState::At:
            // Anything but a b leaves the at sign a plain one, and is looked
            // at again as plain text.
            if (c == LOWER_B) {
                m_state = EState::AtB;
                ++i;
            } else {
                out.push_back(AT);
                m_state = EState::Plain;
            }
            break;
        case EState::AtB:
            if (c == LF || c == CR) {
                out.append(LINE_BREAK, 2);
                m_state = c == LF ? EState::LfRun : EState::CrSkip;
                ++i;
            } else {
                out.push_back(AT);
                out.push_back(LOWER_B);
                m_state = EState::Plain;
            }
            break;
        case EState::LfRun:
        case EState::CrRun:
            if (c == (m_state == EState::LfRun ? LF : CR)) {
                out.append(LINE_BREAK, 2);
                if (m_state == EState::CrRun)
                    m_state = EState::CrSkip;
            } else {
                // The byte after the run is copied unexamined.
                out.push_back(c);
                m_state = EState::Plain;
            }
            ++i;
            break;
        case EState::CrSkip:
            // The byte after the CR (normally its LF) is dropped whatever it
            // is.
            m_state = EState::CrRun;
            ++i;
            break;
        }
    }
}

void CMessageTextConverter::Finish(std::string& out) {
    if (m_state == EState::At || m_state == EState::AtB)
        out.push_back(AT);
    if (m_state == EState::AtB)
        out.push_back(LOWER_B);
    m_state = EState::Plain;
}
