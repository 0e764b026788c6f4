// SPDX-License-Identifier: GPL-3.0-or-later
#include "EmlWriter.h"

#include "DateKey.h"
#include "MailHeaders.h"
#include "OutputMode.h"
#include "TemporaryFile.h"
#include "Win1252.h"

#include <cstdio>
#include <string_view>

namespace {

// Turns each message into a file of its own, named from its date and a cleaned subject, with CR LF
// line ends. Write claims a free name, fills a temporary file piece by piece, stamps it with the
// message's time and only then places it under its name. The Shape methods give the writer's bytes
// either whole or in parts, and m_made carries the record of what was made that Finish and Abandon
// act on.
constexpr std::size_t SUBJECT_BYTES = 80;

// Takes an unsigned char because UTF-8 bytes from 0x80 up would be negative as signed ones and
// pass for controls.
bool IsUnsafe(unsigned char c) {
    return c < 0x20 || c == 0x7F ||
           std::string_view("/\\:*?\"<>|").find(static_cast<char>(c)) != std::string_view::npos;
}

std::string SafeSubject(const std::string& win1252) {
    std::string subject = Win1252ToUtf8(win1252);
    for (char& c : subject) {
        if (IsUnsafe(static_cast<unsigned char>(c)))
            c = '_';
    }
    // The C1 controls, U+0080 to U+009F, likewise.
    for (std::size_t at = subject.find('\xC2'); at != std::string::npos;
         at = subject.find('\xC2', at + 1)) {
        // C2 is only ever a lead byte in UTF-8, so this cannot match inside another character; C2
        // A0 and above are printable and stay.
        if (at + 1 < subject.size() && static_cast<unsigned char>(subject[at + 1]) < 0xA0)
            subject.replace(at, 2, "_");
    }
    if (subject.size() > SUBJECT_BYTES) {
        // subject[end] is the first byte to go; while it continues a character, the cut moves
        // back. With a two-byte character at bytes 79 and 80, end drops from 80 to 79 and the
        // whole character goes.
        std::size_t end = SUBJECT_BYTES;
        while (end > 0 && (static_cast<unsigned char>(subject[end]) & 0xC0) == 0x80)
            --end;
        // The cut comes before the trimming below, since it can itself leave a blank or dot last.
        subject.resize(end);
    }
    // No hidden names, and no blanks or dots at the end, which some file
    // systems drop.
    while (!subject.empty() && (subject.back() == ' ' || subject.back() == '.'))
        subject.pop_back();
    return subject;
}

} // namespace

// Expects bare LF line ends: a CR already before an LF would be doubled.
std::string CrLfText(const std::string& text) {
    std::string out;
    out.reserve(text.size() + text.size() / 32);
    for (const char c : text) {
        if (c == '\n')
            out += '\r';
        out += c;
    }
    return out;
}

std::string EmlBaseName(const CMessageHeader& header) {
    const CStamp& stamp = header.m_stamp;
    char date[64];
    std::snprintf(date, sizeof date, "%04d-%02d-%02d %02d%02d", FullYear(stamp[STAMP_YEAR]),
                  int{stamp[STAMP_MONTH]}, int{stamp[STAMP_DAY]}, int{stamp[STAMP_HOUR]},
                  int{stamp[STAMP_MINUTE]});
    const std::string subject = SafeSubject(header.m_strSubject);
    return subject.empty() ? std::string(date) : std::string(date) + " " + subject;
}

CEmlWriter::CEmlWriter(const COutputTarget& target) : m_directory(OpenOutputRoot(target, m_made)) {}

// Must give the same bytes as ShapeHead, ShapeLines and ShapeEnd in turn; CrLfText looks at one
// character at a time, so the body may be split anywhere.
std::string CEmlWriter::Shape(const CMailMessage& mail) const {
    return CrLfText(mail.m_strHeaders) + CrLfText(mail.m_strBody);
}

std::string CEmlWriter::ShapeHead(const CMailMessage& mail) const {
    return CrLfText(mail.m_strHeaders);
}

std::string CEmlWriter::ShapeLines(const std::string& lines) const {
    return CrLfText(lines);
}

std::string CEmlWriter::ShapeEnd() const {
    return {};
}

void CEmlWriter::Write(CExportItem& item) {
    const std::string name = m_names.Claim(EmlBaseName(item.m_header), ".eml");
    const std::string shown = m_directory.Shown(name);
    m_made.NoteHeld(m_directory.Shown(), item.m_nFolderMode);
    CTemporaryFile file = m_directory.CreateTemporary(ExportedFileMode(item.m_nMode));
    WriteEachPiece(item, [&file, &shown](std::string& bytes) { file.Write(bytes, shown); });
    // Set after the last write, which would otherwise move the modification time to now.
    file.SetTime(StampSeconds(item.m_header.m_stamp), shown);
    m_made.Place(file, m_directory, name, shown);
}
