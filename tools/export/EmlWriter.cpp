/*
 * Writes each message to a file of its own in one directory. The name is made from date and
 * subject, numbered if this writer has used it before, and the bytes reach it through a temporary
 * file and a rename. The names used live in the writer, so clashes are noticed only among the
 * messages of one export.
 */
#include "EmlWriter.h"

#include "DateKey.h"
#include "MailHeaders.h"
#include "OutputFiles.h"
#include "Win1252.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string_view>

namespace {

constexpr std::size_t kSubjectBytes = 80;

// Bytes from 0x80 up pass, so the multi-byte characters of UTF-8 stay whole.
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
    if (subject.size() > kSubjectBytes) {
        std::size_t end = kSubjectBytes;
        // Steps back from the middle of a character: if one takes bytes 79 and 80, the cut moves
        // to 79 and the whole character goes.
        while (end > 0 && (static_cast<unsigned char>(subject[end]) & 0xC0) == 0x80)
            --end;
        subject.resize(end);
    }
    // No hidden names, and no blanks or dots at the end, which some file
    // systems drop.
    while (!subject.empty() && (subject.back() == ' ' || subject.back() == '.'))
        subject.pop_back();
    // Trimmed after the cut, which can itself leave a blank at the end. A subject of nothing but
    // dots and blanks is empty by now, and EmlBaseName then uses the date alone.
    return subject;
}

// Expects bare LF line ends; a CR LF in the text would come out as CR CR LF.
std::string WithCrLf(const std::string& text) {
    std::string out;
    out.reserve(text.size() + text.size() / 32);
    for (const char c : text) {
        if (c == '\n')
            out += '\r';
        out += c;
    }
    return out;
}

std::string Lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

} // namespace

std::string EmlBaseName(const CMessageHeader& header) {
    const CStamp& stamp = header.m_stamp;
    char date[64];
    std::snprintf(date, sizeof date, "%04d-%02d-%02d %02d%02d", FullYear(stamp[STAMP_YEAR]),
                  int{stamp[STAMP_MONTH]}, int{stamp[STAMP_DAY]}, int{stamp[STAMP_HOUR]},
                  int{stamp[STAMP_MINUTE]});
    const std::string subject = SafeSubject(header.m_strSubject);
    return subject.empty() ? std::string(date) : std::string(date) + " " + subject;
}

CEmlWriter::CEmlWriter(std::string directory) : m_directory(std::move(directory)) {
    MakeDirectories(m_directory);
    // back() needs a directory name that is not empty. The slash lets Write form paths by simple
    // appending.
    if (m_directory.back() != '/')
        m_directory += '/';
}

std::string CEmlWriter::Shape(const CMailMessage& mail) const {
    return WithCrLf(mail.headers) + WithCrLf(mail.body);
}

void CEmlWriter::Write(CExportItem& item) {
    const std::string base = EmlBaseName(item.header);
    std::string name = base + ".eml";
    // The insert both tests a name and claims it. A second "Minutes.eml" becomes "Minutes-2.eml",
    // a third "Minutes-3.eml"; "minutes.eml" clashes as well, though files keep their own
    // spelling.
    for (int repeat = 2; !m_used.insert(Lowered(name)).second; ++repeat)
        name = base + "-" + std::to_string(repeat) + ".eml";
    const std::string path = m_directory + name;
    // In the same directory, so that the rename stays within one file system. One fixed name is
    // enough, as each file is renamed before the next is written.
    const std::string temporary = m_directory + ".quorvine-part";
    WriteWholeFile(temporary, item.bytes);
    RenameFile(temporary, path);
    SetModificationTime(path, StampSeconds(item.header.m_stamp));
}
