// SPDX-License-Identifier: GPL-3.0-or-later
#include "ExportJob.h"

#include "ExportRun.h"
#include "MessageWriter.h"
#include "StoreDirectories.h"

// Runs one export on a worker thread that starts with the object. Run calls Export, which notes
// unreadable directories, checks the output, makes the writer and lets ExportStore report back
// through the observer methods. Progress and outcome reach the dialog in m_snapshot under m_mutex;
// the cancel request travels the other way as an atomic flag.
CExportJob::CExportJob(CExportChoices choices, CScanSettings settings)
    : m_choices(std::move(choices)), m_settings(std::move(settings)), m_thread([this] { Run(); }) {}

CExportJob::~CExportJob() {
    // Without the cancel first, the join would wait for the whole export.
    Cancel();
    m_thread.join();
}

CExportSnapshot CExportJob::Snapshot() const {
    const std::lock_guard lock(m_mutex);
    return m_snapshot;
}

void CExportJob::Run() {
    CExportOutcome outcome = Export();
    // Locked only after Export returns, because OnProgress takes the same mutex. Flag and outcome
    // change together, so no snapshot is finished without its outcome.
    const std::lock_guard lock(m_mutex);
    m_snapshot.m_progress.m_bScanOver = true;
    m_snapshot.m_bFinished = true;
    m_snapshot.m_outcome = std::move(outcome);
}

CExportOutcome CExportJob::Export() {
    CExportOutcome outcome;
    try {
        // A directory that cannot be listed is told as the files are.
        for (const CDirectoryProblem& problem : FindDirectoryProblems(m_settings)) {
            // An unreadable root ends the run; any other directory is noted as skipped.
            if (problem.m_bIsRoot)
                throw CExportError("cannot list the File Cabinet directory " + problem.m_strPath +
                                   ": " + problem.m_strReason);
            m_skipped.push_back(
                {problem.m_strPath, "cannot list the directory: " + problem.m_strReason});
        }
        const COutputTarget target = CheckOutput(m_choices.m_format, m_choices.m_strTarget, true);
        const auto writer = MakeMessageWriter(m_choices.m_format, target, m_settings);
        try {
            const CExportCounts counts = ExportStore(m_settings, *writer, *this);
            outcome.m_nExported = counts.m_nExported;
            outcome.m_bCancelled = counts.m_bCancelled;
        } catch (const CExportError&) {
            // The writer gives up its output here, then the outer handler records the reason.
            writer->Abandon();
            throw;
        }
    } catch (const CExportError& error) {
        outcome.m_strFailure = error.what();
    } catch (const std::bad_alloc&) {
        outcome.m_strFailure = "not enough memory";
    }
    outcome.m_skipped = std::move(m_skipped);
    return outcome;
}

void CExportJob::OnSkipped(const std::string& path, const std::string& reason) {
    m_skipped.push_back({path, reason});
}

void CExportJob::OnProgress(const CExportProgress& progress) {
    const std::lock_guard lock(m_mutex);
    m_snapshot.m_progress = progress;
}
