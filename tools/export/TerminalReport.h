// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ExportObserver.h"

#include <ostream>
#include <string>

// What quorvine-export tells of a running export on standard error: each
// directory that cannot be listed, each folder passed over, where an output
// that is a link leads and each file not exported on a line of its own, and with progress (a
// terminal watches) a line that tells how far the run has come, rewritten
// in place.
class CTerminalReport final : public IExportObserver {
public:
    CTerminalReport(std::ostream& err, bool progress) : m_err(err), m_bProgress(progress) {}

    void OnUnreadableDirectory(const CUnreadableDirectory& directory) override;
    void OnPassedOver(const CPassedOverFolder& folder) override;
    void OnTargetNote(const std::string& note) override;
    void OnSkipped(const std::string& path, const std::string& reason) override;
    void OnProgress(const CExportProgress& progress) override;
    // Clears the progress line once the run is over.
    void End();

private:
    // Clears the progress line, if one stands there, for a line of its own.
    void ClearProgressLine();

    std::ostream& m_err;
    bool m_bProgress;
    bool m_bProgressShown = false;
};

// How every command names a directory of the store it cannot list:
// "quorvine-export: cannot list the directory PATH: REASON", with "File
// Cabinet directory" for that one.
[[nodiscard]] std::string UnreadableLine(const CUnreadableDirectory& directory);
