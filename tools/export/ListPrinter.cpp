// SPDX-License-Identifier: GPL-3.0-or-later
#include "ListPrinter.h"

#include "ScanLines.h"
#include "Utf8Text.h"
#include "Win1252.h"

#include <cstdio>
#include <string_view>

// Writes the browser's tree as indented text or as JSON. Message texts are converted from
// Windows-1252 first; a path is not, as it holds the file system's bytes. JsonString then makes
// valid UTF-8 of whatever it gets. The JSON is written in one pass from the depth of each line, so
// lines have to come in tree order: a correspondent, its groups, each group's messages.
std::string JsonString(const std::string& text) {
    std::string json = "\"";
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const auto byte = static_cast<unsigned char>(c);
        const std::size_t length = Utf8CharLength(text, i);
        if (length == 0) {
            json += "\uFFFD";
        } else if (length > 1) {
            json.append(text, i, length);
            // The loop adds the last step: a three-byte character at 5 sets i to 7, and the next
            // round starts at 8.
            i += length - 1;
        } else if (c == '"' || c == '\\') {
            json += '\\';
            json += c;
        } else if (byte < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", byte);
            json += escape;
        } else {
            json += c;
        }
    }
    return json + "\"";
}

std::string HexBytes(const std::string& bytes) {
    std::string hex;
    for (const char c : bytes) {
        char digits[4];
        // Without the cast a byte such as 0xE9 could be negative and print as ffffffe9.
        std::snprintf(digits, sizeof digits, "%02x", static_cast<unsigned char>(c));
        hex += digits;
    }
    return hex;
}

namespace {

std::string Text(std::string_view win1252) {
    return JsonString(Win1252ToUtf8(win1252));
}

void PrintMessage(const CMessageEntry& entry, const std::string& line, std::ostream& out) {
    // The path is the file system's own bytes: when they are not UTF-8, a
    // second field gives them exactly.
    const std::string path = entry.Path();
    out << "{\"line\": " << Text(line) << ", \"path\": " << JsonString(path);
    if (!IsValidUtf8(path))
        out << ", \"path_bytes\": \"" << HexBytes(path) << "\"";
    out << ", \"stamp\": " << JsonString(FormatStamp(entry.Stamp()))
        << ", \"sender\": " << Text(entry.FromName())
        << ", \"recipient\": " << Text(entry.RecipientName())
        << ", \"subject\": " << Text(entry.Subject()) << "}";
}

} // namespace

void PrintTreeText(const std::vector<CTreeLine>& lines, std::ostream& out) {
    for (const CTreeLine& line : lines)
        out << std::string(static_cast<std::size_t>(2 * line.m_nDepth), ' ')
            << VisibleText(Win1252ToUtf8(line.m_strText)) << '\n';
}

void PrintTreeJson(const std::vector<CTreeLine>& lines, std::ostream& out) {
    // Each line closes what the line before it left open.
    out << "[";
    // Depth of the line before: -1 for none, 0 a correspondent, 1 a group, 2 a message. Going from
    // 2 to 0 closes the group and then the correspondent.
    int open = -1;
    bool first = true;
    for (const CTreeLine& line : lines) {
        if (line.m_nDepth == 0) {
            if (open >= 1)
                out << "]}";
            if (open >= 0)
                out << "]}";
            out << (first ? "\n" : ",\n") << "{\"name\": " << Text(line.m_strText)
                << ", \"groups\": [";
        } else if (line.m_nDepth == 1) {
            if (open >= 1)
                out << "]},";
            out << "\n  {\"kind\": \"" << (line.m_group == EMailGroup::From ? "from" : "sent-to")
                << "\", \"line\": " << Text(line.m_strText) << ", \"messages\": [";
        } else {
            // A comma is due only after another message; the first one follows its group's line.
            out << (open == 2 ? ",\n    " : "\n    ");
            PrintMessage(*line.m_pEntry, line.m_strText, out);
        }
        open = line.m_nDepth;
        first = false;
    }
    // The last line has no successor to close it. With no lines at all, only the empty array is
    // written.
    if (open >= 1)
        out << "]}";
    if (open >= 0)
        out << "]}";
    out << "\n]\n";
}
