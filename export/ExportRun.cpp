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
constexpr std::size_t kBatch = 1024;
constexpr unsigned kMostThreads = 8;

// One message read, formatted and shaped by the writer, or why it could
// not be.
struct CPrepared {
    std::unique_ptr<CMessageHeader> header;
    std::optional<std::string> bytes;
    std::string messageId;
    std::string failure;
};

// messageId, when given, is the Message-ID to use.
CPrepared Prepare(const std::string& path, const IMessageWriter& writer,
                  const std::string* messageId = nullptr) {
    CPrepared prepared;
    try {
        CMessageFile file(path);
        prepared.header = std::make_unique<CMessageHeader>(file);
        const CMessageDetails details(file);
        const CMailMessage mail = FormatMail(*prepared.header, details, path, messageId);
        prepared.bytes = writer.Shape(mail);
        prepared.messageId = mail.messageId;
    } catch (const CMessageFileError& error) {
        prepared.failure = error.Reason();
    } catch (const std::bad_alloc&) {
        prepared.failure = "too large for the memory left";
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
        const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, kMostThreads);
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
            if (!m_files[i].skipped)
                m_slots[i] = Prepare(m_files[i].path, m_writer);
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
    auto next = std::make_unique<CBatch>(queue.Take(kBatch), writer);
    while (!next->Files().empty() && !counts.cancelled) {
        const std::unique_ptr<CBatch> batch = std::move(next);
        next = std::make_unique<CBatch>(queue.Take(kBatch), writer);
        std::vector<CPrepared>& slots = batch->Join();
        for (std::size_t i = 0; i < slots.size() && !counts.cancelled; ++i) {
            const CQueuedFile& file = batch->Files()[i];
            CPrepared& prepared = slots[i];
            if (prepared.bytes) {
                // A Message-ID another message had already: formatted again
                // with the numbered one, which seldom happens.
                const std::string claimed = ids.Claim(prepared.messageId);
                if (claimed != prepared.messageId)
                    prepared = Prepare(file.path, writer, &claimed);
            }
            if (!prepared.bytes) {
                observer.OnSkipped(file.path, file.skipped ? file.reason : prepared.failure);
                ++counts.skipped;
                continue;
            }
            CExportItem item{*prepared.header, file.path, *prepared.bytes};
            writer.Write(item);
            ++counts.exported;
            counts.cancelled = observer.CancelRequested();
        }
        observer.OnProgress({counts.exported, counts.skipped, queue.Handed(), queue.IsClosed()});
    }
    if (counts.cancelled)
        writer.Abandon();
    else
        writer.Finish();
    return counts;
}
