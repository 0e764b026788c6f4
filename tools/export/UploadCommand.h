// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ExportPlan.h"
#include "ImapAccount.h"

#include <ostream>
#include <string>

// Uploads what the plan's scan keeps into the account (quorvine-export
// imap), telling on err what the run does and, last, a line that counts
// what was uploaded, found there already, skipped and refused; a run that
// stops says how many are still missing and that the same command
// finishes the job. Ctrl+C stops it at the next message. Answers the exit
// status.
[[nodiscard]] int RunUpload(const CExportPlan& plan, const CImapAccount& account,
                            const std::string& password, std::ostream& err, bool progress);
