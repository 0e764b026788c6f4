// SPDX-License-Identifier: GPL-3.0-or-later
#include "ExportJob.h"

#include "ExportRun.h"
#include "UploadRun.h"

#include <new>

// Runs one export or upload on a worker thread that starts as the object is made. Run has Export
// do the work, and Export has RunJob choose between RunExport and RunUpload, with this object as
// the observer. The callbacks gather what was skipped or passed over in members the worker alone
// uses. Progress and outcome reach the other thread through m_snapshot, under m_mutex.
CExportJob::CExportJob(CExportChoices choices, CScanSettings settings)
    : m_choices(std::move(choices)), m_settings(std::move(settings)), m_thread([this] { Run(); }) {}

CExportJob::CExportJob(const CImapAccount& account, std::string password, CScanSettings settings)
    : m_account(account), m_strPassword(std::move(password)), m_settings(std::move(settings)),
      m_thread([this] { Run(); }) {}

CExportJob::~CExportJob() {
    // Without the cancel the join would wait for the whole run; without the join, destroying a
    // running std::thread would end the program.
    Cancel();
    m_thread.join();
}

CExportSnapshot CExportJob::Snapshot() const {
    const std::lock_guard lock(m_mutex);
    return m_snapshot;
}

void CExportJob::Run() {
    // Not under the lock: OnProgress takes the same mutex during the run and would deadlock.
    CExportOutcome outcome = Export();
    const std::lock_guard lock(m_mutex);
    // Set under one lock, so a snapshot that says finished also has the outcome.
    m_snapshot.m_bFinished = true;
    m_snapshot.m_outcome = std::move(outcome);
    m_snapshot.m_upload = m_upload;
}

CExportOutcome CExportJob::Export() {
    CExportOutcome outcome;
    try {
        const CExportResult result = RunJob();
        outcome.m_nExported = result.m_nExported;
        outcome.m_leftOut = result.m_leftOut;
        outcome.m_left = result.m_left;
        switch (result.m_end) {
        case EExportEnd::Exported:
            break;
        case EExportEnd::Cancelled:
            outcome.m_bCancelled = true;
            break;
        case EExportEnd::StoreUnreadable:
            // The reason was kept by OnUnreadableDirectory; the result's own is not used here.
            outcome.m_strFailure = m_strStoreUnreadable;
            break;
        case EExportEnd::Refused:
        case EExportEnd::Failed:
            outcome.m_strFailure = result.m_strFailure;
            break;
        }
    } catch (const std::bad_alloc&) {
        // An exception leaving the thread would end the program. When RunJob throws, the counts
        // stay 0.
        outcome.m_strFailure = "not enough memory";
    }
    // Outside the try, so a run that failed still tells what it skipped.
    outcome.m_skipped = std::move(m_skipped);
    outcome.m_passedOver = std::move(m_passedOver);
    return outcome;
}

CExportResult CExportJob::RunJob() {
    const CExportPlan plan{m_choices.m_format, m_choices.m_strTarget, m_settings, true};
    if (!m_account)
        return RunExport(plan, *this);
    const CUploadResult upload = RunUpload(plan, *m_account, m_strPassword, *this);
    m_upload = CUploadOutcome{upload.m_counts, upload.m_bConnected, upload.m_nMissing};
    return upload.m_result;
}

void CExportJob::OnUnreadableDirectory(const CUnreadableDirectory& directory) {
    // A directory that cannot be listed is told as the files are.
    if (directory.m_kind == EStoreDirectoryKind::FileCabinet)
        m_strStoreUnreadable = "cannot list the File Cabinet directory " + directory.m_strPath +
                               ": " + directory.m_strReason;
    else
        m_skipped.push_back(
            {directory.m_strPath, "cannot list the directory: " + directory.m_strReason});
}

void CExportJob::OnPassedOver(const CPassedOverFolder& folder) {
    m_passedOver.push_back(folder);
}

void CExportJob::OnSkipped(const std::string& path, const std::string& reason) {
    m_skipped.push_back({path, reason});
}

void CExportJob::OnProgress(const CExportProgress& progress) {
    const std::lock_guard lock(m_mutex);
    m_snapshot.m_progress = progress;
}
