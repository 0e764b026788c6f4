// SPDX-License-Identifier: GPL-3.0-or-later
#include "ExportRun.h"

#include "MailFormatter.h"
#include "MessageDetails.h"
#include "MessageFile.h"
#include "MessageFileError.h"
#include "MessageIds.h"
#include "ScanQueue.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <new>
#include <optional>
#include <system_error>
#include <thread>
#include <vector>

namespace {

// Messages are read and formatted in batches of this many, on several
// threads, while the batch before is written in order.
constexpr std::size_t BATCH = 1024;
constexpr unsigned MOST_THREADS = 8;

// One message read, formatted and shaped by the writer, or why it could
// not be.
struct CPrepared {
    std::unique_ptr<CMessageHeader> m_pHeader;
    std::optional<std::string> m_bytes;
    std::string m_strMessageId;
    std::string m_strFailure;
};

// m_strMessageId, when given, is the Message-ID to use.
CPrepared Prepare(const std::string& path, const IMessageWriter& writer,
                  const std::string* messageId = nullptr) {
    CPrepared prepared;
    try {
        CMessageFile file(path);
        prepared.m_pHeader = std::make_unique<CMessageHeader>(file);
        const CMessageDetails details(file);
        const CMailMessage mail = FormatMail(*prepared.m_pHeader, details, path, messageId);
        prepared.m_bytes = writer.Shape(mail);
        prepared.m_strMessageId = mail.m_strMessageId;
    } catch (const CMessageFileError& error) {
        prepared.m_strFailure = error.Reason();
    } catch (const std::bad_alloc&) {
        prepared.m_strFailure = "too large for the memory left";
    }
    return prepared;
}

// Prepares the files the scan kept on threads of their own; Join waits for
// them. A thread the system will not start is one fewer; without any, Join
// prepares them on the caller's.
class CBatch {
public:
    CBatch(std::vector<CQueuedFile> files, const IMessageWriter& writer)
        : m_files(std::move(files)), m_writer(writer), m_slots(m_files.size()) {
        const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, MOST_THREADS);
        try {
            for (unsigned i = 0; i < threads; ++i)
                m_threads.emplace_back([this] { Work(); });
        } catch (const std::system_error&) {
            // Fewer threads than asked for: those started share the work.
        }
    }
    ~CBatch() { Join(); }

    [[nodiscard]] const std::vector<CQueuedFile>& Files() const { return m_files; }

    std::vector<CPrepared>& Join() {
        if (m_threads.empty())
            Work();
        for (std::thread& thread : m_threads)
            thread.join();
        m_threads.clear();
        return m_slots;
    }

    CBatch(const CBatch&) = delete;
    CBatch& operator=(const CBatch&) = delete;

private:
    void Work() {
        for (std::size_t i = m_nNext++; i < m_slots.size(); i = m_nNext++) {
            if (!m_files[i].m_bSkipped)
                m_slots[i] = Prepare(m_files[i].m_strPath, m_writer);
        }
    }

    std::vector<CQueuedFile> m_files;
    const IMessageWriter& m_writer;
    std::vector<CPrepared> m_slots;
    std::atomic<std::size_t> m_nNext{0};
    std::vector<std::thread> m_threads;
};

// The scan's pump on its own thread: it lets nothing through and ends the
// scan once the export is cancelled.
class CCancelPump final : public IPump {
public:
    explicit CCancelPump(const IExportObserver& observer) : m_observer(observer) {}
    void PumpMessages() override {}
    [[nodiscard]] bool StopRequested() const override { return m_observer.CancelRequested(); }

private:
    const IExportObserver& m_observer;
};

} // namespace

CExportCounts ExportStore(CScanSettings& settings, IMessageWriter& writer,
                          IExportObserver& observer) {
    CScanQueue queue;
    const auto runScan = [&settings, &queue, &observer] {
        CEntryList entries;
        CCancelPump pump(observer);
        (void)ScanMailStore(settings, entries, pump, &queue);
        queue.Close();
    };
    // Joined on the way out, also when writing fails. Without a thread for
    // it, the scan runs first and the queue holds every file.
    std::jthread scan;
    try {
        scan = std::jthread(runScan);
    } catch (const std::system_error&) {
        runScan();
    }
    CExportCounts counts;
    CMessageIds ids;
    auto next = std::make_unique<CBatch>(queue.Take(BATCH), writer);
    while (!next->Files().empty() && !counts.m_bCancelled) {
        const std::unique_ptr<CBatch> batch = std::move(next);
        next = std::make_unique<CBatch>(queue.Take(BATCH), writer);
        std::vector<CPrepared>& slots = batch->Join();
        for (std::size_t i = 0; i < slots.size() && !counts.m_bCancelled; ++i) {
            const CQueuedFile& file = batch->Files()[i];
            CPrepared& prepared = slots[i];
            if (prepared.m_bytes) {
                // A Message-ID another message had already: formatted again
                // with the numbered one, which seldom happens.
                const std::string claimed = ids.Claim(prepared.m_strMessageId);
                if (claimed != prepared.m_strMessageId)
                    prepared = Prepare(file.m_strPath, writer, &claimed);
            }
            if (!prepared.m_bytes) {
                observer.OnSkipped(file.m_strPath,
                                   file.m_bSkipped ? file.m_strReason : prepared.m_strFailure);
                ++counts.m_nSkipped;
                continue;
            }
            CExportItem item{*prepared.m_pHeader, file.m_strPath, *prepared.m_bytes};
            writer.Write(item);
            ++counts.m_nExported;
            counts.m_bCancelled = observer.CancelRequested();
        }
        observer.OnProgress(
            {counts.m_nExported, counts.m_nSkipped, queue.Handed(), queue.IsClosed()});
    }
    if (counts.m_bCancelled)
        writer.Abandon();
    else
        writer.Finish();
    return counts;
}
