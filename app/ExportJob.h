// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ExportChoices.h"
#include "ExportObserver.h"
#include "LeftOutCounts.h"
#include "Scan.h"

#include <atomic>
#include <cstddef>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// How an export ended.
// A run that is cancelled or fails leaves what was there before: its files
// go and the files it replaced are put back, but for what m_left names.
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
    CExportOutcome m_outcome; // once finished
};

// One export of the dialog, run on a worker thread of its own with the
// exporter's run (RunExport), from the moment it is made. The choices were
// checked and, if asked, confirmed (CheckExportChoices): the run writes over
// what is there. Whatever the run does not finish (a cancel, a failure)
// leaves nothing of its output, and what it replaced as it was. The object may be asked from the
// thread that made it at any time; going, it cancels the run and waits for it.
class CExportJob final : private IExportObserver {
public:
    CExportJob(CExportChoices choices, CScanSettings settings);
    ~CExportJob() override;

    // Asks the run to end; it does at its next message, removes what it
    // wrote and puts back what it replaced.
    void Cancel() { m_bCancel = true; }
    [[nodiscard]] CExportSnapshot Snapshot() const;

    CExportJob(const CExportJob&) = delete;
    CExportJob& operator=(const CExportJob&) = delete;

private:
    void Run();
    [[nodiscard]] CExportOutcome Export();

    void OnUnreadableDirectory(const CUnreadableDirectory& directory) override;
    void OnPassedOver(const CPassedOverFolder& folder) override;
    void OnSkipped(const std::string& path, const std::string& reason) override;
    void OnProgress(const CExportProgress& progress) override;
    [[nodiscard]] bool CancelRequested() const override { return m_bCancel; }

    const CExportChoices m_choices;
    CScanSettings m_settings;
    std::atomic<bool> m_bCancel = false;
    mutable std::mutex m_mutex;
    CExportSnapshot m_snapshot;
    // On the worker only: what was not read, the folders passed over, and
    // why the store cannot be.
    std::vector<CSkippedFile> m_skipped;
    std::vector<CPassedOverFolder> m_passedOver;
    std::string m_strStoreUnreadable;
    std::thread m_thread; // last: started once the rest is there
};
