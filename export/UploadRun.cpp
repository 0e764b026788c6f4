// SPDX-License-Identifier: GPL-3.0-or-later
#include "UploadRun.h"

#include "ImapConnection.h"

#include <memory>

namespace {

// Passes everything on to the caller's observer and keeps the last
// progress, for the count of what is still missing.
class CProgressKeeper final : public IExportObserver {
public:
    explicit CProgressKeeper(IExportObserver& observer) : m_observer(observer) {}

    void OnUnreadableDirectory(const CUnreadableDirectory& directory) override {
        m_observer.OnUnreadableDirectory(directory);
    }
    void OnPassedOver(const CPassedOverFolder& folder) override { m_observer.OnPassedOver(folder); }
    void OnTargetNote(const std::string& note) override { m_observer.OnTargetNote(note); }
    void OnSkipped(const std::string& path, const std::string& reason) override {
        m_observer.OnSkipped(path, reason);
    }
    void OnProgress(const CExportProgress& progress) override {
        m_last = progress;
        m_observer.OnProgress(progress);
    }
    [[nodiscard]] bool CancelRequested() const override { return m_observer.CancelRequested(); }

    [[nodiscard]] const CExportProgress& Last() const { return m_last; }

private:
    IExportObserver& m_observer;
    CExportProgress m_last;
};

// How many of the messages the scan kept are not on the server yet; none
// when the scan did not get to the end of the store.
std::optional<std::size_t> Missing(const CUploadCounts& counts, const CExportResult& result,
                                   const CExportProgress& last) {
    const std::size_t done =
        counts.m_nUploaded + counts.m_nAlreadyThere + counts.m_nRefused + result.m_nSkipped;
    if (!last.m_total || last.m_nRead < *last.m_total)
        return std::nullopt;
    const std::size_t accounted = done + last.m_nLeftOut;
    if (*last.m_total < accounted)
        return std::nullopt;
    return *last.m_total - accounted;
}

} // namespace

CUploadResult RunUpload(const CExportPlan& plan, const CImapAccount& account,
                        const std::string& password, IExportObserver& observer) {
    CUploadResult upload;
    CProgressKeeper keeper(observer);
    const CWriterMaker makeWriter = [&]() -> std::unique_ptr<IMessageWriter> {
        try {
            auto server = std::make_unique<CImapConnection>(account, password);
            CServerMaker more = [&account, &password] {
                return std::make_unique<CImapConnection>(account, password);
            };
            return std::make_unique<CImapWriter>(
                std::move(server), std::move(more), account.m_nConnections, account.m_strRoot,
                upload.m_counts,
                [&keeper](const std::string& path, const std::string& reason) {
                    keeper.OnSkipped(path, reason);
                },
                [&keeper] { return keeper.CancelRequested(); });
        } catch (const CImapError&) {
            upload.m_bConnected = false;
            throw;
        }
    };
    COutputTarget target;
    target.m_strShown = ImapUrlOf(account);
    upload.m_result = ExportStore(plan, target, makeWriter, keeper);
    // A cancel heard by the writer after the scan's last message ends the
    // run as one heard before it does.
    if (upload.m_result.m_end == EExportEnd::Failed && upload.m_counts.m_bCancelled) {
        upload.m_result.m_end = EExportEnd::Cancelled;
        upload.m_result.m_strFailure.clear();
    }
    if (upload.m_result.m_end != EExportEnd::Exported)
        upload.m_nMissing = Missing(upload.m_counts, upload.m_result, keeper.Last());
    return upload;
}
