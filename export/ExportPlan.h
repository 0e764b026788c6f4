// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ExportFormat.h"
#include "OutputTarget.h"
#include "Scan.h"

#include <string>

// What to export where: the one description of a run, whether the command
// line or the export dialog asks for it.
struct CExportPlan {
    EExportFormat m_format = EExportFormat::Mbox;
    // A file for one mbox ("-": standard output), else a directory.
    std::string m_strTarget;
    CScanSettings m_settings; // what the run's scan reads
    // A target that exists is written over (--force, or the user said so):
    // its files of the names the run writes are replaced once the run is
    // whole, and stay as they were when it is not.
    bool m_bReplace = false;
};

// The same directories read whole: the archive included, no earliest date
// and no search, whatever the settings say.
[[nodiscard]] CScanSettings WholeStoreSettings(CScanSettings settings);

// Looks at the plan's target before anything is written: refused when it
// is the File Cabinet directory or the archive directory, lies in the
// archive directory, straight in the File Cabinet directory or in one of its
// fixed folders, or is one of them (the exporter never writes into the mail
// store; links are followed as far as the path exists), or is what the
// format never writes over; Exists when it holds something and the plan
// does not replace it.
[[nodiscard]] CTargetCheck CheckTarget(const CExportPlan& plan);
