// SPDX-License-Identifier: GPL-3.0-or-later
#include "TerminalReport.h"

#include "Utf8Text.h"

namespace {

constexpr const char* CLEAR_LINE = "\r\033[K";

} // namespace

void CTerminalReport::OnSkipped(const std::string& path, const std::string& reason) {
    // On a line of its own even while the progress line stands there.
    if (m_bProgress)
        m_err << CLEAR_LINE;
    m_err << "quorvine-export: " << VisibleText(path) << ": " << VisibleText(reason)
          << "; skipped\n";
}

void CTerminalReport::OnProgress(const CExportProgress& progress) {
    if (m_bProgress)
        m_err << "\rquorvine-export: " << progress.m_nExported << " exported" << std::flush;
}

void CTerminalReport::End() {
    if (m_bProgress)
        m_err << CLEAR_LINE;
}
