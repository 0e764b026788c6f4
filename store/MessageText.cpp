#include "MessageText.h"

#include <cstring>

namespace {

constexpr char kAt = 0x40;
constexpr char kLowerB = 0x62;
constexpr char kCR = 0x0D;
constexpr char kLF = 0x0A;
constexpr char kLineBreak[] = {kCR, kLF};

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
        const void* at = std::memchr(content + i, kAt, length - i);
        const std::size_t next =
            at ? static_cast<std::size_t>(static_cast<const char*>(at) - content) : length;
        out.append(content + i, next - i);
        i = next;
        if (i >= length)
            break;

        const bool marker = i + 2 < length && content[i + 1] == kLowerB &&
                            (content[i + 2] == kLF || content[i + 2] == kCR);
        if (!marker) {
            out.push_back(content[i]);
            ++i;
            continue;
        }

        out.append(kLineBreak, 2);
        if (content[i + 2] == kLF) {
            i += 3;
            while (i < length && content[i] == kLF) {
                out.append(kLineBreak, 2);
                i += 1;
            }
        } else {
            // The byte after the CR (normally its LF) is dropped whatever it is.
            i += 4;
            while (i < length && content[i] == kCR) {
                out.append(kLineBreak, 2);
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
