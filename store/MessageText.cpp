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

    std::size_t i = 0;
    while (i < length) {
        // Plain runs are copied in one piece up to the next at sign.
        const void* at = std::memchr(content + i, AT, length - i);
        const std::size_t next =
            at ? static_cast<std::size_t>(static_cast<const char*>(at) - content) : length;
        out.append(content + i, next - i);
        i = next;
        if (i >= length)
            break;

        const bool marker = i + 2 < length && content[i + 1] == LOWER_B &&
                            (content[i + 2] == LF || content[i + 2] == CR);
        if (!marker) {
            out.push_back(content[i]);
            ++i;
            continue;
        }

        out.append(LINE_BREAK, 2);
        if (content[i + 2] == LF) {
            i += 3;
            while (i < length && content[i] == LF) {
                out.append(LINE_BREAK, 2);
                i += 1;
            }
        } else {
            // The byte after the CR (normally its LF) is dropped whatever it is.
            i += 4;
            while (i < length && content[i] == CR) {
                out.append(LINE_BREAK, 2);
                i += 2;
            }
        }
        // The byte after the run is copied unexamined.
        if (i < length) {
            out.push_back(content[i]);
            ++i;
        }
    }
    return out;
}
