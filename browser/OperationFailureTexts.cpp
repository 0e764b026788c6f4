// SPDX-License-Identifier: GPL-3.0-or-later
#include "OperationFailureTexts.h"

#include "BrowserTexts.h"
#include "OutsideText.h"

#include <array>

namespace {

// The template with %1 to %5 replaced by the arguments.
std::string Fill(std::string_view pattern, const std::array<std::string, 5>& arguments) {
    std::string text;
    for (std::size_t at = 0; at < pattern.size(); ++at) {
        // A '%' at the very end of the pattern gets '\0' as its next character, so it is copied as
        // it stands and nothing is read past the end.
        const char next = at + 1 < pattern.size() ? pattern[at + 1] : '\0';
        if (pattern[at] == '%' && next >= '1' && next <= '5') {
            // The argument goes straight into the result and is not scanned again, so a file name
            // or reason that holds "%1" itself comes out unchanged.
            text += arguments[static_cast<std::size_t>(next - '1')];
            ++at;
        } else {
            text += pattern[at];
        }
    }
    return text;
}

// With one message marked the text is fixed; otherwise the failed count fills %1 and the marked
// count %2, so 2 failures among 5 give "2" and "5".
std::string Count(const COperationReport& report) {
    if (report.m_nMarked == 1)
        return ONE_MARKED;
    return Fill(MARKED_COUNT,
                {std::to_string(report.m_nFailed), std::to_string(report.m_nMarked), "", "", ""});
}

// A message file's folder (with its separator) and name.
struct CFilePlace {
    std::string m_strFolder;
    std::string m_strName;
};

CFilePlace PlaceOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    // Without a slash the file lies in the current directory, hence "./". Otherwise the slash
    // stays with the folder: "in/box/a.msg" gives "in/box/" and "a.msg".
    if (slash == std::string::npos)
        return {"./", path};
    return {path.substr(0, slash + 1), path.substr(slash + 1)};
}

// The sentence of pattern for the report, with where as %4.
std::string Sentence(const char* pattern, const COperationReport& report,
                     const std::string& where) {
    const std::string name = PlaceOf(report.m_strFirstFailed).m_strName;
    const bool one = report.m_nFailed == 1;
    // The slots are %1 the count, %2 the reason, %3 the name of the first failed file, introduced
    // by FIRST_FAILED when several failed, and %5 the closing words in the singular or plural.
    return Fill(pattern,
                {Count(report), report.m_strReason, (one ? "" : FIRST_FAILED) + ShownAsIs(name),
                 ShownAsIs(where), one ? STILL_MARKED_ONE : STILL_MARKED});
}

} // namespace

std::string DeleteFailedText(const COperationReport& report) {
    return Sentence(DELETE_FAILED, report, PlaceOf(report.m_strFirstFailed).m_strFolder);
}

std::string ArchiveFailedText(const COperationReport& report, const std::string& archiveDir) {
    const std::string first = std::string(ARCHIVE_FAILED_FIRST_LINE) + "\n";
    if (!report.m_bNameTaken)
        return first + ARCHIVE_FAILED_CHECK + "\n\n" +
               Sentence(ARCHIVE_FAILED_DETAIL, report, archiveDir);
    // The directory exists and takes files: the clash is the reason to tell.
    const std::string name = ShownAsIs(PlaceOf(report.m_strFirstFailed).m_strName);
    // Fills only the name, as %3; any other slot in these patterns would turn into nothing. The
    // filled text can serve as an argument of the outer Fill below because arguments are not
    // expanded a second time.
    const auto withName = [&name](const char* pattern) {
        return Fill(pattern, {"", "", name, "", ""});
    };
    const bool one = report.m_nFailed == 1;
    return first + withName(ARCHIVE_NAME_TAKEN) + "\n\n" +
           Fill(ARCHIVE_NAME_TAKEN_DETAIL,
                {Count(report), "", one ? "" : withName(ARCHIVE_NAME_TAKEN_FIRST),
                 ShownAsIs(archiveDir), one ? STILL_MARKED_ONE : STILL_MARKED});
}
