// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "AppSettings.h"
#include "ExportFormat.h"
#include "Scan.h"

#include <array>
#include <string>

// What the export dialog exports: what the browser lists now, or all of it.
enum class EExportScope { Listed, WholeStore };

// The user's choices in the export dialog.
struct CExportChoices {
    EExportFormat m_format = EExportFormat::Mbox;
    std::string m_strTarget; // a file for one mbox, else a directory
    EExportScope m_scope = EExportScope::Listed;
};

// The formats the dialog offers, in its order, with their texts.
struct CExportFormatChoice {
    EExportFormat m_format;
    const char* m_pText;
};
[[nodiscard]] const std::array<CExportFormatChoice, 4>& ExportFormatChoices();

// The settings the run scans with: the browser's own for Listed; for the
// whole store the same directories with the archive, no earliest date and
// no search.
[[nodiscard]] CScanSettings ExportScanSettings(const CAppSettings& settings, EExportScope scope);

// What stands between the choices and a run.
struct CExportCheck {
    enum class EKind { Ready, Refused, AskToReplace } m_kind = EKind::Ready;
    std::string m_strText; // why refused, or the question to ask
};

// Looks at the target as the exporter's run does (CheckTarget), before
// anything is written: refused when it is missing, lies in the mail store or
// is something that is never written over (a directory for a file, a link
// to nothing...); a target that exists is Ready only once the user has said
// to replace it.
[[nodiscard]] CExportCheck CheckExportChoices(const CExportChoices& choices,
                                              const CScanSettings& settings, bool replace);
