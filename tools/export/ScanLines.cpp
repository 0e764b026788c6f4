// SPDX-License-Identifier: GPL-3.0-or-later
#include "ScanLines.h"

#include "DateKey.h"
#include "Utf8Text.h"
#include "Win1252.h"

#include <cstdio>

namespace {

// A field as it may stand between tabs and go to a terminal.
std::string Field(std::string text) {
    // Comes before VisibleText, which would turn these characters into escapes instead of blanks.
    for (char& c : text) {
        if (c == '\t' || c == '\n' || c == '\r')
            c = ' ';
    }
    return VisibleText(text);
}

// A path as it may stand between tabs, read back unambiguously: a tab, a
// line break and a backslash as "\t", "\n", "\r" and "\\", as JSON writes
// them, the rest as VisibleText escapes it.
std::string PathField(std::string_view path) {
    std::string escaped;
    escaped.reserve(path.size());
    for (const char c : path) {
        switch (c) {
        case '\\':
            escaped += "\\\\";
            break;
        case '\t':
            escaped += "\\t";
            break;
        case '\n':
            escaped += "\\n";
            break;
        case '\r':
            escaped += "\\r";
            break;
        default:
            escaped += c;
        }
    }
    return VisibleText(escaped);
}

// Printable ASCII alone, the bulk of every path and text, stands as it is,
// in UTF-8 as in Windows-1252.
bool IsPlain(std::string_view text) {
    for (const char c : text) {
        // Where char is signed, bytes from 0x80 up are negative and fail the first test; where it
        // is unsigned they fail the second.
        if (c < 0x20 || c > 0x7E)
            return false;
    }
    return true;
}

// Lines are written in blocks of about this many bytes.
constexpr std::size_t BLOCK = 64 * 1024;

// The filter that left a file out, as its line names it.
const char* FilterWord(EFileOutcome outcome) {
    switch (outcome) {
    case EFileOutcome::FilteredByArchive:
        return "\tarchive\n";
    case EFileOutcome::FilteredByDate:
        return "\tdate\n";
    default:
        return "\tsearch\n";
    }
}

} // namespace

std::string FormatStamp(const CStamp& stamp) {
    // Large enough for five ints of full length: 5 times 11 characters, 4 separators and the
    // closing zero make 60.
    char text[64];
    std::snprintf(text, sizeof text, "%04i-%02i-%02i %02i:%02i", FullYear(stamp[STAMP_YEAR]),
                  stamp[STAMP_MONTH], stamp[STAMP_DAY], stamp[STAMP_HOUR], stamp[STAMP_MINUTE]);
    return text;
}

void CScanLinePrinter::OnMessageFile(const std::string& path, const CStoreFolder& folder,
                                     EFileOutcome outcome, const CMessageHeader* header,
                                     const std::string& reason) {
    m_bHolding = m_bHolding && folder.m_kind == EFolderKind::Archive;
    switch (outcome) {
    case EFileOutcome::Kept:
        m_lines += "OK\t";
        AppendPath(path);
        m_lines += '\t';
        m_lines += FormatStamp(header->m_stamp);
        m_lines += '\t';
        AppendTextField(header->m_strFromName);
        m_lines += '\t';
        AppendTextField(header->m_recipients.empty() ? std::string()
                                                     : header->m_recipients.front()->m_strName);
        m_lines += '\t';
        AppendTextField(header->m_strSubject);
        m_lines += '\n';
        break;
    case EFileOutcome::Skipped:
        m_lines += "SKIP\t";
        AppendPath(path);
        m_lines += '\t';
        AppendField(reason);
        m_lines += '\n';
        break;
    case EFileOutcome::FilteredByArchive:
    case EFileOutcome::FilteredByDate:
    case EFileOutcome::FilteredBySearch:
        m_lines += "FILTERED\t";
        AppendPath(path);
        m_lines += FilterWord(outcome);
        break;
    }
    if (m_lines.size() >= BLOCK && !m_bHolding)
        Flush();
}

void CScanLinePrinter::Flush() {
    m_out.write(m_lines.data(), static_cast<std::streamsize>(m_lines.size()));
    // Emptied so that a later Flush, such as the destructor's, does not write the same lines
    // again.
    m_lines.clear();
}

void CScanLinePrinter::AppendField(std::string_view text) {
    if (IsPlain(text))
        m_lines += text;
    else
        m_lines += Field(std::string(text));
}

void CScanLinePrinter::AppendPath(std::string_view path) {
    if (IsPlain(path) && path.find('\\') == std::string_view::npos)
        m_lines += path;
    else
        m_lines += PathField(path);
}

void CScanLinePrinter::AppendTextField(const std::string& win1252) {
    // Converted first, as Field's escaping is meant for UTF-8 and would take single Windows-1252
    // bytes for broken text.
    if (IsPlain(win1252))
        m_lines += win1252;
    else
        m_lines += Field(Win1252ToUtf8(win1252));
}
