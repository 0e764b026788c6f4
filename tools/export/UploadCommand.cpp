// SPDX-License-Identifier: GPL-3.0-or-later
#include "UploadCommand.h"

#include "ExportCommand.h"
#include "LeftOutText.h"
#include "TerminalReport.h"
#include "UploadRun.h"
#include "Utf8Text.h"

#include <atomic>
#include <csignal>

namespace {

// Runs an upload with its report on the terminal, lets Ctrl+C stop it, and turns the outcome into
// a closing line and an exit status. The signal handler and the run meet only in this flag: the
// handler sets it and CUploadReport hands it on through CancelRequested.
std::atomic<bool> g_bInterrupted{false};

extern "C" void OnInterrupt(int /*signal*/) {
    // Only a flag is set, because a signal can arrive in the middle of any code, where printing or
    // allocating memory is not allowed.
    g_bInterrupted.store(true);
    // A second Ctrl+C ends the program at once; the server keeps each
    // message whole or not at all even then.
    std::signal(SIGINT, SIG_DFL);
}

// Ctrl+C asks the run to end at the next message, for as long as it runs.
class CInterruptWatch {
public:
    CInterruptWatch() {
        // Cleared before the handler is installed: the other way round, a Ctrl+C between the two
        // steps would be lost.
        g_bInterrupted.store(false);
        m_pBefore = std::signal(SIGINT, OnInterrupt);
    }
    // A copy would put the earlier handling back when it is destroyed, while the run still goes
    // on.
    CInterruptWatch(const CInterruptWatch&) = delete;
    CInterruptWatch& operator=(const CInterruptWatch&) = delete;
    // Also runs when the upload throws, and replaces the default handling that a first Ctrl+C has
    // set.
    ~CInterruptWatch() { std::signal(SIGINT, m_pBefore); }

private:
    void (*m_pBefore)(int) = SIG_DFL;
};

// The terminal's report, stopped by Ctrl+C.
class CUploadReport final : public IExportObserver {
public:
    // Holds a CTerminalReport and passes calls on to it, as that class is final and cannot be
    // derived from.
    CUploadReport(std::ostream& err, bool progress) : m_report(err, progress) {}

    void OnUnreadableDirectory(const CUnreadableDirectory& directory) override {
        m_report.OnUnreadableDirectory(directory);
    }
    void OnPassedOver(const CPassedOverFolder& folder) override { m_report.OnPassedOver(folder); }
    void OnSkipped(const std::string& path, const std::string& reason) override {
        m_report.OnSkipped(path, reason);
    }
    void OnProgress(const CExportProgress& progress) override { m_report.OnProgress(progress); }
    [[nodiscard]] bool CancelRequested() const override { return g_bInterrupted.load(); }

    void End() { m_report.End(); }

private:
    CTerminalReport m_report;
};

// The first three counts are given even when zero, the others only when there is something to
// tell: "12 uploaded, 3 already there, 0 skipped, 1 folder passed over".
std::string Counts(const CUploadCounts& counts, const CExportResult& result,
                   const CScanSettings& settings) {
    std::string line = std::to_string(counts.m_nUploaded) + " uploaded, " +
                       std::to_string(counts.m_nAlreadyThere) + " already there, " +
                       std::to_string(result.m_nSkipped) + " skipped";
    if (counts.m_nRefused > 0)
        line += ", " + std::to_string(counts.m_nRefused) + " refused by the server";
    if (result.m_nPassedOver > 0)
        line += ", " + std::to_string(result.m_nPassedOver) +
                (result.m_nPassedOver == 1 ? " folder" : " folders") + " passed over";
    return line + LeftOutText(result.m_leftOut, settings);
}

} // namespace

int RunUpload(const CExportPlan& plan, const CImapAccount& account, const std::string& password,
              std::ostream& err, bool progress) {
    CUploadReport report(err, progress);
    CInterruptWatch watch;
    // Calls the overload that takes an observer, not this function again.
    const CUploadResult upload = RunUpload(plan, account, password, report);
    // Must come before the lines below, which would otherwise be written onto the progress line.
    report.End();
    const CExportResult& result = upload.m_result;
    const CUploadCounts& counts = upload.m_counts;
    if (result.m_end == EExportEnd::StoreUnreadable)
        return EXPORT_FAILED;
    if (result.m_end == EExportEnd::Exported) {
        err << "quorvine-export: " << Counts(counts, result, plan.m_settings) << "\n";
        // A run that reached its end still answers EXPORT_FILES_SKIPPED when something was
        // unreadable, skipped or refused. Folders passed over and messages already there do not
        // change the status.
        return result.m_nUnreadable == 0 && result.m_nSkipped == 0 && counts.m_nRefused == 0
                   ? EXPORT_OK
                   : EXPORT_FILES_SKIPPED;
    }
    if (result.m_end == EExportEnd::Failed)
        err << "quorvine-export: " << VisibleText(result.m_strFailure) << "\n";
    else
        err << "quorvine-export: the upload was stopped\n";
    // Without a connection the counts would say nothing, so one plain line and a status of its own
    // stand in for them.
    if (!upload.m_bConnected) {
        err << "quorvine-export: nothing was uploaded\n";
        return EXPORT_NOT_CONNECTED;
    }
    // The number still missing is optional: 7 gives "; 7 still missing", and no number gives ";
    // some still missing". After a refused folder the advice changes, since repeating the command
    // helps only once the server takes that folder.
    err << "quorvine-export: " << Counts(counts, result, plan.m_settings) << "; "
        << (upload.m_nMissing ? std::to_string(*upload.m_nMissing) : std::string("some"))
        << " still missing. What reached the server stays there; "
        << (counts.m_bFolderRefused
                ? "the same command finishes the job once the server takes the folder named "
                  "above (or with another folder given).\n"
                : "the same command finishes the job.\n");
    return EXPORT_STOPPED;
}
