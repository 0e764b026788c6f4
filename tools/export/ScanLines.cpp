// SPDX-License-Identifier: GPL-3.0-or-later
#include "ScanLines.h"

#include "DateKey.h"
#include "Utf8Text.h"
#include "Win1252.h"

#include <cstdio>

namespace {

// A field as it may stand between tabs and go to a terminal.
std::string Field(std::string text) {
    for (char& c : text) {
        if (c == '\t' || c == '\n' || c == '\r')
            c = ' ';
    }
    return VisibleText(text);
}

std::string TextField(const std::string& win1252) {
    return Field(Win1252ToUtf8(win1252));
}

} // namespace

std::string FormatStamp(const CStamp& stamp) {
    char text[64];
    std::snprintf(text, sizeof text, "%04i-%02i-%02i %02i:%02i", FullYear(stamp[STAMP_YEAR]),
                  stamp[STAMP_MONTH], stamp[STAMP_DAY], stamp[STAMP_HOUR], stamp[STAMP_MINUTE]);
    return text;
}

void CScanLinePrinter::OnMessageFile(const std::string& path, CFileOutcome outcome,
                                     const CMessageHeader* header, const std::string& reason) {
    switch (outcome) {
    case CFileOutcome::Kept: {
        const std::string recipient =
            header->m_recipients.empty() ? std::string() : header->m_recipients.front()->m_strName;
        m_out << "OK\t" << Field(path) << '\t' << FormatStamp(header->m_stamp) << '\t'
              << TextField(header->m_strFromName) << '\t' << TextField(recipient) << '\t'
              << TextField(header->m_strSubject) << '\n';
        break;
    }
    case CFileOutcome::Skipped:
        m_out << "SKIP\t" << Field(path) << '\t' << Field(reason) << '\n';
        break;
    case CFileOutcome::FilteredByDate:
        m_out << "FILTERED\t" << Field(path) << "\tdate\n";
        break;
    case CFileOutcome::FilteredBySearch:
        m_out << "FILTERED\t" << Field(path) << "\tsearch\n";
        break;
    }
}
