// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ExportObserver.h"

#include <ostream>

// What quorvine-export tells of a running export on standard error: each
// file not exported on a line of its own, and with progress (a terminal
// watches) a line that tells how far the run has come, rewritten in place.
class CTerminalReport final : public IExportObserver {
public:
    CTerminalReport(std::ostream& err, bool progress) : m_err(err), m_bProgress(progress) {}

    void OnSkipped(const std::string& path, const std::string& reason) override;
    void OnProgress(const CExportProgress& progress) override;
    // Clears the progress line once the run is over.
    void End();

private:
    std::ostream& m_err;
    bool m_bProgress;
};
