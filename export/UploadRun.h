// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ExportObserver.h"
#include "ExportPlan.h"
#include "ExportRun.h"
#include "ImapAccount.h"
#include "ImapWriter.h"

#include <cstddef>
#include <optional>
#include <string>

// What an upload did: the run's result (Exported, Cancelled or Failed with
// the reason), what the upload counted beside it, whether a connection to
// the account was made at all, and of a run that did not finish how many of
// the messages its scan kept are not on the server yet.
struct CUploadResult {
    CExportResult m_result;
    CUploadCounts m_counts;
    bool m_bConnected = true; // false: the first connection or login failed
    // Of a run that stopped; nothing when its scan did not get to the end
    // of the store, so that the whole count is not known.
    std::optional<std::size_t> m_nMissing;
};

// RunUpload: the one upload of quorvine-export imap and the export dialog.
// Uploads what the plan's scan keeps into the account (CImapWriter), the
// observer told as by RunExport and also of each message the server
// refused (OnSkipped, with the server's reason). Nothing is taken back when
// the run stops: what reached the server is whole and stays there, and
// running it again finishes the job. The password is used for the login
// and kept nowhere.
[[nodiscard]] CUploadResult RunUpload(const CExportPlan& plan, const CImapAccount& account,
                                      const std::string& password, IExportObserver& observer);
