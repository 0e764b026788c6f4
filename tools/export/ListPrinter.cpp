#include "ListPrinter.h"

#include "ScanLines.h"
#include "Win1252.h"

#include <cstdio>

std::string JsonString(const std::string& utf8) {
    std::string json = "\"";
    for (const char c : utf8) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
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

namespace {

std::string Text(const std::string& win1252) {
    return JsonString(Win1252ToUtf8(win1252));
}

void PrintMessage(const CMessageEntry& entry, const std::string& line, std::ostream& out) {
    const CMessageHeader& header = *entry.m_pHeader;
    const std::string recipient =
        header.m_recipients.empty() ? std::string() : header.m_recipients.front()->m_strName;
    // The path is the file system's own bytes, given as they are.
    out << "{\"line\": " << Text(line) << ", \"path\": " << JsonString(entry.m_strPath)
        << ", \"stamp\": " << JsonString(FormatStamp(header))
        << ", \"sender\": " << Text(header.m_strFromName) << ", \"recipient\": " << Text(recipient)
        << ", \"subject\": " << Text(header.m_strSubject) << "}";
}

} // namespace

void PrintTreeText(const std::vector<CTreeLine>& lines, std::ostream& out) {
    for (const CTreeLine& line : lines)
        out << std::string(static_cast<std::size_t>(2 * line.depth), ' ')
            << Win1252ToUtf8(line.text) << '\n';
}

void PrintTreeJson(const std::vector<CTreeLine>& lines, std::ostream& out) {
    // Each line closes what the line before it left open.
    out << "[";
    int open = -1;
    bool first = true;
    for (const CTreeLine& line : lines) {
        if (line.depth == 0) {
            if (open >= 1)
                out << "]}";
            if (open >= 0)
                out << "]}";
            out << (first ? "\n" : ",\n") << "{\"name\": " << Text(line.text) << ", \"groups\": [";
        } else if (line.depth == 1) {
            if (open >= 1)
                out << "]},";
            out << "\n  {\"kind\": \"" << (line.group == CMailGroup::From ? "from" : "sent-to")
                << "\", \"line\": " << Text(line.text) << ", \"messages\": [";
        } else {
            out << (open == 2 ? ",\n    " : "\n    ");
            PrintMessage(*line.entry, line.text, out);
        }
        open = line.depth;
        first = false;
    }
    if (open >= 1)
        out << "]}";
    if (open >= 0)
        out << "]}";
    out << "\n]\n";
}
