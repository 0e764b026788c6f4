// SPDX-License-Identifier: GPL-3.0-or-later
#include "UploadCommand.h"

#include "ExportCommand.h"
#include "ExportRun.h"
#include "ImapConnection.h"
#include "ImapWriter.h"
#include "TerminalReport.h"
#include "Utf8Text.h"

#include <atomic>
#include <csignal>
#include <optional>

namespace {

std::atomic<bool> g_bInterrupted{false};

extern "C" void OnInterrupt(int /*signal*/) {
    g_bInterrupted.store(true);
    // A second Ctrl+C ends the program at once; the server keeps each
    // message whole or not at all even then.
    std::signal(SIGINT, SIG_DFL);
}

// Ctrl+C asks the run to end at the next message, for as long as it runs.
class CInterruptWatch {
public:
    CInterruptWatch() {
        g_bInterrupted.store(false);
        m_pBefore = std::signal(SIGINT, OnInterrupt);
    }
    CInterruptWatch(const CInterruptWatch&) = delete;
    CInterruptWatch& operator=(const CInterruptWatch&) = delete;
    ~CInterruptWatch() { std::signal(SIGINT, m_pBefore); }

private:
    void (*m_pBefore)(int) = SIG_DFL;
};

// The terminal's report, stopped by Ctrl+C, which keeps the last progress
// for the count of what is still missing.
class CUploadReport final : public IExportObserver {
public:
    CUploadReport(std::ostream& err, bool progress) : m_report(err, progress) {}

    void OnUnreadableDirectory(const CUnreadableDirectory& directory) override {
        m_report.OnUnreadableDirectory(directory);
    }
    void OnPassedOver(const CPassedOverFolder& folder) override { m_report.OnPassedOver(folder); }
    void OnSkipped(const std::string& path, const std::string& reason) override {
        m_report.OnSkipped(path, reason);
    }
    void OnProgress(const CExportProgress& progress) override {
        m_last = progress;
        m_report.OnProgress(progress);
    }
    [[nodiscard]] bool CancelRequested() const override { return g_bInterrupted.load(); }

    void End() { m_report.End(); }
    [[nodiscard]] const CExportProgress& Last() const { return m_last; }

private:
    CTerminalReport m_report;
    CExportProgress m_last;
};

std::string Counts(const CUploadCounts& counts, const CExportResult& result) {
    std::string line = std::to_string(counts.m_nUploaded) + " uploaded, " +
                       std::to_string(counts.m_nAlreadyThere) + " already there, " +
                       std::to_string(result.m_nSkipped) + " skipped";
    if (counts.m_nRefused > 0)
        line += ", " + std::to_string(counts.m_nRefused) + " refused by the server";
    if (result.m_nPassedOver > 0)
        line += ", " + std::to_string(result.m_nPassedOver) +
                (result.m_nPassedOver == 1 ? " folder" : " folders") + " passed over";
    return line;
}

// How many of the messages the scan kept are not on the server yet; none
// when the scan did not get to the end of the store.
std::optional<std::size_t> Missing(const CUploadCounts& counts, const CExportResult& result,
                                   const CExportProgress& last) {
    const std::size_t done =
        counts.m_nUploaded + counts.m_nAlreadyThere + counts.m_nRefused + result.m_nSkipped;
    if (!last.m_bScanOver || last.m_nFound < done)
        return std::nullopt;
    return last.m_nFound - done;
}

} // namespace

int RunUpload(const CExportPlan& plan, const CImapAccount& account, const std::string& password,
              std::ostream& err, bool progress) {
    CUploadCounts counts;
    bool connected = true;
    CUploadReport report(err, progress);
    const CWriterMaker makeWriter = [&]() -> std::unique_ptr<IMessageWriter> {
        try {
            auto server = std::make_unique<CImapConnection>(account, password);
            CServerMaker more = [&account, &password] {
                return std::make_unique<CImapConnection>(account, password);
            };
            return std::make_unique<CImapWriter>(
                std::move(server), std::move(more), account.m_nConnections, account.m_strRoot,
                counts, [&report](const std::string& path, const std::string& reason) {
                    report.OnSkipped(path, reason);
                });
        } catch (const CImapError&) {
            connected = false;
            throw;
        }
    };
    CInterruptWatch watch;
    COutputTarget target;
    target.m_strShown = ImapUrlOf(account);
    const CExportResult result = ExportStore(plan, target, makeWriter, report);
    report.End();
    if (result.m_end == EExportEnd::StoreUnreadable)
        return EXPORT_FAILED;
    if (result.m_end == EExportEnd::Exported) {
        err << "quorvine-export: " << Counts(counts, result) << "\n";
        return result.m_nUnreadable == 0 && result.m_nSkipped == 0 && counts.m_nRefused == 0
                   ? EXPORT_OK
                   : EXPORT_FILES_SKIPPED;
    }
    if (result.m_end == EExportEnd::Failed)
        err << "quorvine-export: " << VisibleText(result.m_strFailure) << "\n";
    else
        err << "quorvine-export: the upload was stopped\n";
    if (!connected) {
        err << "quorvine-export: nothing was uploaded\n";
        return EXPORT_NOT_CONNECTED;
    }
    const std::optional<std::size_t> missing = Missing(counts, result, report.Last());
    err << "quorvine-export: " << Counts(counts, result) << "; "
        << (missing ? std::to_string(*missing) : std::string("some"))
        << " still missing. What reached the server stays there; the same command "
           "finishes the job.\n";
    return EXPORT_STOPPED;
}
