// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ExportChoices.h"
#include "ExportObserver.h"
#include "ExportRun.h"
#include "ImapAccount.h"
#include "ImapWriter.h"
#include "LeftOutCounts.h"
#include "Scan.h"

#include <atomic>
#include <cstddef>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

// What an upload did beside what every run counts.
struct CUploadOutcome {
    CUploadCounts m_counts;
    bool m_bConnected = true; // false: nothing was uploaded, the login or connection failed
    std::optional<std::size_t> m_nMissing; // of a run that stopped, when the count is known
};

// How an export ended.
// A run that is cancelled or fails leaves what was there before: its files
// go and the files it replaced are put back, but for what m_left names.
// An upload is the exception: what reached the server stays there.
struct CExportOutcome {
    std::size_t m_nExported = 0;
    std::vector<CSkippedFile> m_skipped;         // files and directories not read, with why
    bool m_bCancelled = false;                   // the output is taken back
    std::string m_strFailure;                    // the output could not be written; taken back
    std::vector<CPassedOverFolder> m_passedOver; // folders of the store not read, with why
    // What the run could not take back or clear away, one line each.
    std::vector<std::string> m_left;
    CLeftOutCounts m_leftOut; // messages the filters left out
};

// What the dialog shows of a run at one moment.
struct CExportSnapshot {
    CExportProgress m_progress;
    bool m_bFinished = false;
    CExportOutcome m_outcome;               // once finished
    std::optional<CUploadOutcome> m_upload; // of an upload, once finished
};

// One export of the dialog, run on a worker thread of its own with the
// exporter's run (RunExport), from the moment it is made. The choices were
// checked and, if asked, confirmed (CheckExportChoices): the run writes over
// what is there. Whatever the run does not finish (a cancel, a failure)
// leaves nothing of its output, and what it replaced as it was. An upload
// (RunUpload) leaves what reached the server. The object may be asked from
// the thread that made it at any time; going, it cancels the run and waits
// for it.
class CExportJob final : private IExportObserver {
public:
    CExportJob(CExportChoices choices, CScanSettings settings);
    // An upload into the account; the password is held for the run alone.
    CExportJob(const CImapAccount& account, std::string password, CScanSettings settings);
    ~CExportJob() override;

    // Asks the run to end; it does at its next message, removes what it
    // wrote and puts back what it replaced (an upload keeps what it
    // uploaded).
    void Cancel() { m_bCancel = true; }
    [[nodiscard]] CExportSnapshot Snapshot() const;

    CExportJob(const CExportJob&) = delete;
    CExportJob& operator=(const CExportJob&) = delete;

private:
    void Run();
    [[nodiscard]] CExportOutcome Export();
    // The run's result, as the exporter's run or the upload gives it.
    [[nodiscard]] CExportResult RunJob();

    void OnUnreadableDirectory(const CUnreadableDirectory& directory) override;
    void OnPassedOver(const CPassedOverFolder& folder) override;
    void OnSkipped(const std::string& path, const std::string& reason) override;
    void OnProgress(const CExportProgress& progress) override;
    [[nodiscard]] bool CancelRequested() const override { return m_bCancel; }

    const CExportChoices m_choices;
    const std::optional<CImapAccount> m_account; // an upload's
    const std::string m_strPassword;
    CScanSettings m_settings;
    std::atomic<bool> m_bCancel = false;
    mutable std::mutex m_mutex;
    CExportSnapshot m_snapshot;
    // On the worker only: what was not read, the folders passed over, and
    // why the store cannot be.
    std::vector<CSkippedFile> m_skipped;
    std::vector<CPassedOverFolder> m_passedOver;
    std::string m_strStoreUnreadable;
    std::optional<CUploadOutcome> m_upload;
    std::thread m_thread; // last: started once the rest is there
};
