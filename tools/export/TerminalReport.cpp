// SPDX-License-Identifier: GPL-3.0-or-later
#include "TerminalReport.h"

#include "Utf8Text.h"

namespace {

// Writes the events of a run to the error stream so that whole lines and the progress line, which
// is rewritten in place, do not run into each other. OnProgress leaves its line without a line
// feed and sets m_bProgressShown; the other events erase that line before they write. The sequence
// here returns to the first column and erases to the end of the line.
constexpr const char* CLEAR_LINE = "\r\033[K";

} // namespace

std::string UnreadableLine(const CUnreadableDirectory& directory) {
    // An empty path is written as ".", so that the message still names a directory.
    const bool fileCabinet = directory.m_kind == EStoreDirectoryKind::FileCabinet;
    return std::string("quorvine-export: cannot list the ") + (fileCabinet ? "File Cabinet " : "") +
           "directory " +
           VisibleText(directory.m_strPath.empty() ? std::string(".") : directory.m_strPath) +
           ": " + directory.m_strReason + "\n";
}

void CTerminalReport::OnUnreadableDirectory(const CUnreadableDirectory& directory) {
    ClearProgressLine();
    m_err << UnreadableLine(directory);
}

void CTerminalReport::OnPassedOver(const CPassedOverFolder& folder) {
    ClearProgressLine();
    m_err << "quorvine-export: " << VisibleText(folder.m_strPath) << ": " << folder.m_strReason
          << "; passed over\n";
}

void CTerminalReport::OnTargetNote(const std::string& note) {
    ClearProgressLine();
    m_err << "quorvine-export: " << VisibleText(note) << ": writing there\n";
}

void CTerminalReport::OnSkipped(const std::string& path, const std::string& reason) {
    // On a line of its own even while the progress line stands there.
    if (m_bProgress)
        m_err << CLEAR_LINE;
    m_bProgressShown = false;
    m_err << "quorvine-export: " << VisibleText(path) << ": " << VisibleText(reason)
          << "; skipped\n";
}

void CTerminalReport::OnProgress(const CExportProgress& progress) {
    if (!m_bProgress)
        return;
    // Without a line feed a buffered stream could hold the text back, hence the flush. The line is
    // not erased first: "10 exported" covers "9 exported" fully.
    m_err << "\rquorvine-export: " << progress.m_nExported << " exported" << std::flush;
    m_bProgressShown = true;
}

void CTerminalReport::ClearProgressLine() {
    if (m_bProgressShown)
        m_err << CLEAR_LINE;
    m_bProgressShown = false;
}

void CTerminalReport::End() {
    // Without progress nothing is written, so output sent to a file gets no control sequence.
    if (m_bProgress)
        m_err << CLEAR_LINE;
}
