// SPDX-License-Identifier: GPL-3.0-or-later
#include "ExportRun.h"

#include "MailBodyStream.h"
#include "MailFormatter.h"
#include "MessageDetails.h"
#include "MessageFile.h"
#include "MessageFileError.h"
#include "MessageIds.h"
#include "ScanQueue.h"
#include "ScanThreads.h"
#include "SideBySide.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <new>
#include <optional>
#include <sys/stat.h>
#include <system_error>
#include <thread>

namespace {

// Messages are read and formatted in batches of this many, side by side,
// while the batch before is written in order.
constexpr std::size_t BATCH = 1024;
// A formatting thread pays for itself from about this many messages of a
// batch on; at most this many format beside the run's own thread.
constexpr std::size_t MESSAGES_PER_PART = 128;
constexpr unsigned MOST_FORMATTING_PARTS = 8;
// Batches taken from the queue and not yet written, at most.
constexpr std::size_t BATCHES_AHEAD = 3;

// One message read, formatted and shaped by the writer, or why it could
// not be. Of a message whose text is too long to be held whole, only its
// records: it is formatted and written in pieces when its turn comes.
struct CPrepared {
    std::unique_ptr<CMessageHeader> m_pHeader;
    std::unique_ptr<CMessageDetails> m_pLocated;
    std::optional<std::string> m_bytes;
    std::string m_strMessageId;
    std::string m_strFailure;
    mode_t m_nMode = 0; // the message file's permission bits
};

// The message text of located records, which holds no loaded content.
const CMessagePart* LocatedText(const CMessageDetails& details) {
    return details.m_parts.empty() || !CMessagePart::CarriesContent(details.m_parts[0]->m_nType)
               ? nullptr
               : details.m_parts[0].get();
}

// m_strMessageId, when given, is the Message-ID to use.
CPrepared Prepare(const std::string& path, const IMessageWriter& writer,
                  const std::string* messageId = nullptr) {
    CPrepared prepared;
    try {
        CMessageFile file(path);
        // What holds the message in the output is no more open than its
        // file, as the system tells it of the file opened.
        prepared.m_nMode = file.Status().m_nMode & 0777;
        prepared.m_pHeader = std::make_unique<CMessageHeader>(file);
        auto details = std::make_unique<CMessageDetails>(file, EPartContents::LoadHeldText);
        const CMessagePart* text = LocatedText(*details);
        if (text != nullptr && !text->m_pContent) {
            prepared.m_pLocated = std::move(details);
            return prepared;
        }
        const CMailMessage mail = FormatMail(*prepared.m_pHeader, *details, path, messageId);
        prepared.m_bytes = writer.Shape(mail);
        prepared.m_strMessageId = mail.m_strMessageId;
    } catch (const CMessageFileError& error) {
        prepared.m_strFailure = error.Reason();
    } catch (const std::bad_alloc&) {
        prepared.m_strFailure = "too large for the memory left";
    }
    return prepared;
}

// Whether a message file could not be read because the process, or the
// system, had no file descriptor left: a fault of the run, not of the file.
bool OutOfDescriptors(const std::string& reason) {
    for (const int error : {EMFILE, ENFILE}) {
        if (reason.ends_with(std::string(": ") + std::strerror(error)))
            return true;
    }
    return false;
}

// The files the scan handed on, and what was made of them; each thread
// that prepares them takes the next one not taken.
struct CBatch {
    explicit CBatch(std::vector<CQueuedFile> files)
        : m_files(std::move(files)), m_prepared(m_files.size()) {}

    std::vector<CQueuedFile> m_files;
    std::vector<CPrepared> m_prepared;
    std::size_t m_nNext = 0; // the next file not taken
    std::size_t m_nDone = 0; // files prepared
};

// The scan's pump on its own thread: it lets nothing through, ends the
// scan once the export is cancelled, and keeps the scan's figures for the
// run's thread.
class CCancelPump final : public IPump {
public:
    explicit CCancelPump(const IExportObserver& observer) : m_observer(observer) {}
    void PumpMessages() override {}
    [[nodiscard]] bool StopRequested() const override { return m_observer.CancelRequested(); }
    void ScanProgress(std::size_t done) override { m_nRead.store(done, std::memory_order_relaxed); }
    void ScanListed(std::size_t total) override {
        m_nTotal.store(total, std::memory_order_relaxed);
        m_bListed.store(true, std::memory_order_release);
    }

    [[nodiscard]] std::size_t Read() const { return m_nRead.load(std::memory_order_relaxed); }
    [[nodiscard]] std::optional<std::size_t> Total() const {
        if (!m_bListed.load(std::memory_order_acquire))
            return std::nullopt;
        return m_nTotal.load(std::memory_order_relaxed);
    }

private:
    const IExportObserver& m_observer;
    std::atomic<std::size_t> m_nRead{0};
    std::atomic<std::size_t> m_nTotal{0};
    std::atomic<bool> m_bListed{false};
};

class CExportPipeline {
public:
    CExportPipeline(const CExportPlan& plan, const COutputTarget& target, IExportObserver& observer)
        : m_plan(plan), m_target(target), m_observer(observer), m_pump(observer),
          m_threads(ScanThreadsFromEnvironment()) {}

    CExportResult Run(const CWriterMaker& makeWriter) {
        // Joined on the way out, also when writing fails. Without a thread
        // for it, the scan runs first and the queue holds every file.
        std::jthread scan;
        try {
            scan = std::jthread([this] { Scan(); });
        } catch (const std::system_error&) {
            Scan();
        }
        std::optional<std::string> failure;
        try {
            m_pWriter = makeWriter();
            Export();
        } catch (const CExportError& error) {
            failure = error.what();
            m_queue.Drop(); // the scan goes on for its report alone
        }
        if (scan.joinable())
            scan.join();
        if (!m_bTold)
            TellScanOver();
        if (!failure && !Ended()) {
            try {
                m_pWriter->Finish();
                m_result.m_left = m_pWriter->Left();
                return m_result;
            } catch (const CExportError& error) {
                failure = error.what();
            }
        }
        return End(failure);
    }

private:
    void Scan() {
        CEntryList entries;
        CScanSettings settings = m_plan.m_settings;
        settings.m_bCountArchive = true;
        m_queue.Close(ScanMailStore(settings, entries, m_pump, &m_queue));
    }

    [[nodiscard]] CExportProgress Progress() {
        return {m_result.m_nExported, m_result.m_nSkipped, m_queue.LeftOut().Total(), m_pump.Read(),
                m_pump.Total()};
    }

    // The messages are prepared on the side-by-side runner's threads, up to
    // BATCHES_AHEAD batches ahead of the one being written, so that a slow
    // message holds up the writing but not the preparing of those after it;
    // the run's own thread writes each batch in order once it is prepared,
    // and prepares with the others while it waits.
    void Export() {
        std::vector<CQueuedFile> first = m_queue.Take(BATCH);
        if (first.empty())
            return;
        const unsigned threads = Threads(first.size());
        m_batches.push_back(std::make_unique<CBatch>(std::move(first)));
        RunSideBySide(threads, [this](unsigned i) {
            try {
                if (i == 0)
                    WriteInOrder();
                else
                    PrepareMessages();
            } catch (...) {
                Stop(); // the others end too, and the failure is rethrown
                throw;
            }
        });
    }

    // The threads that prepare the messages, the run's own among them: as
    // QUORVINE_SCAN_THREADS says, else one beside it for every
    // MESSAGES_PER_PART files of the first batch, at most
    // MOST_FORMATTING_PARTS and the hardware's threads.
    [[nodiscard]] unsigned Threads(std::size_t files) const {
        return m_threads.value_or(1 +
                                  SideBySideParts(files, MESSAGES_PER_PART, MOST_FORMATTING_PARTS));
    }

    void Stop() {
        {
            const std::lock_guard lock(m_mutex);
            m_bStop = true;
        }
        m_changed.notify_all();
    }

    // A preparing thread: prepares the next message not taken, of the
    // oldest batch that has one, and takes a batch from the queue when there
    // is none, until the queue is empty or the run stops.
    void PrepareMessages() {
        std::unique_lock lock(m_mutex);
        while (!m_bStop) {
            if (PrepareOne(lock, nullptr))
                continue;
            if (m_bEnd)
                return;
            if (!m_bFetching && m_batches.size() < BATCHES_AHEAD)
                Fetch(lock);
            else
                m_changed.wait(lock);
        }
    }

    // Under the lock: prepares a message not taken yet, of `only` or else of
    // the oldest batch that has one, with the lock let go meanwhile; false
    // when there is none.
    bool PrepareOne(std::unique_lock<std::mutex>& lock, CBatch* only) {
        for (const std::unique_ptr<CBatch>& owned : m_batches) {
            CBatch& batch = *owned;
            if ((only != nullptr && &batch != only) || batch.m_nNext == batch.m_files.size())
                continue;
            const std::size_t i = batch.m_nNext++;
            lock.unlock();
            if (!batch.m_files[i].m_bSkipped)
                batch.m_prepared[i] = Prepare(batch.m_files[i].m_strPath, *m_pWriter);
            lock.lock();
            if (++batch.m_nDone == batch.m_files.size())
                m_changed.notify_all();
            return true;
        }
        return false;
    }

    // Under the lock: takes the next batch from the queue, waiting for the
    // scan with the lock let go.
    void Fetch(std::unique_lock<std::mutex>& lock) {
        m_bFetching = true;
        lock.unlock();
        std::vector<CQueuedFile> files = m_queue.Take(BATCH);
        lock.lock();
        m_bFetching = false;
        if (files.empty())
            m_bEnd = true;
        else
            m_batches.push_back(std::make_unique<CBatch>(std::move(files)));
        m_changed.notify_all();
    }

    // The run's own thread: each batch in order, once prepared.
    void WriteInOrder() {
        std::unique_lock lock(m_mutex);
        while (!m_bStop) {
            if (m_batches.empty()) {
                if (m_bEnd)
                    return;
                if (!m_bFetching)
                    Fetch(lock);
                else
                    m_changed.wait(lock);
                continue;
            }
            CBatch& batch = *m_batches.front();
            if (batch.m_nDone < batch.m_files.size()) {
                if (!PrepareOne(lock, &batch))
                    m_changed.wait(lock);
                continue;
            }
            lock.unlock();
            Write(batch);
            m_observer.OnProgress(Progress());
            lock.lock();
            m_batches.pop_front();
            m_bStop = m_bStop || Ended();
            m_changed.notify_all();
        }
    }

    // On the run's thread, in scan order.
    void Write(CBatch& batch) {
        if (!m_bTold && (m_target.m_bStandardOutput || m_queue.IsClosed()))
            TellScanOver();
        for (std::size_t i = 0; i < batch.m_files.size() && !Ended(); ++i) {
            const CQueuedFile& file = batch.m_files[i];
            CPrepared& prepared = batch.m_prepared[i];
            if (prepared.m_pLocated) {
                WriteInPieces(file, prepared);
                continue;
            }
            if (prepared.m_bytes) {
                // A Message-ID another message had already: formatted again
                // with the numbered one, which seldom happens.
                const std::string claimed = m_ids.Claim(prepared.m_strMessageId);
                if (claimed != prepared.m_strMessageId)
                    prepared = Prepare(file.m_strPath, *m_pWriter, &claimed);
            }
            if (!prepared.m_bytes) {
                Skip(file.m_strPath, file.m_bSkipped ? file.m_strReason : prepared.m_strFailure);
                continue;
            }
            CExportItem item{*prepared.m_pHeader, file.m_strPath,   *file.m_pFolder,
                             *prepared.m_bytes,   prepared.m_nMode, file.m_nFolderMode};
            Hand(item);
        }
    }

    // Gives the writer one message; a cancel asked for meanwhile ends the
    // run after it.
    void Hand(CExportItem& item) {
        m_pWriter->Write(item);
        ++m_result.m_nExported;
        if (m_observer.CancelRequested())
            m_result.m_end = EExportEnd::Cancelled;
    }

    // A message whose text is too long to be held whole, on the run's
    // thread, so that one such is in memory at a time: its text read once
    // for what its headers need, then again, a piece at a time, as the
    // writer takes its bytes. A file that cannot be read is skipped before
    // anything of it is written; one that changes while it is written
    // fails the run, which else would write half a message.
    void WriteInPieces(const CQueuedFile& queued, CPrepared& prepared) {
        const std::string& path = queued.m_strPath;
        const CMessageDetails& details = *prepared.m_pLocated;
        const CMessagePart& text = *LocatedText(details);
        const CMessageHeader& header = *prepared.m_pHeader;
        std::optional<CMessageFile> file;
        std::optional<CMailBodyLines> lines;
        CMailMessage mail;
        try {
            file.emplace(path);
            const CBodySurvey survey = SurveyMailBody(*file, text.m_nContentOffset, text.m_dwLength,
                                                      HeadFingerprint(header));
            const std::string id = m_ids.Claim(MessageIdOf(
                details.m_strMessageId, IdentifierIsBlank(details) ? survey.m_nFingerprint : 0));
            mail = FormatMailHead(header, path, id, survey.m_bQuoted ? "quoted-printable" : "8bit");
            lines.emplace(*file, text.m_nContentOffset, text.m_dwLength, survey.m_bQuoted);
        } catch (const CMessageFileError& error) {
            Skip(path, error.Reason());
            return;
        } catch (const std::bad_alloc&) {
            Skip(path, "too large for the memory left");
            return;
        }
        std::string bytes = m_pWriter->ShapeHead(mail);
        bool ended = false;
        const CMoreBytes more = [&](std::string& piece) {
            if (ended)
                return false;
            try {
                if (lines->Next(piece)) {
                    piece = m_pWriter->ShapeLines(piece);
                    return true;
                }
            } catch (const CMessageFileError& error) {
                throw CExportError(error.what());
            }
            piece = m_pWriter->ShapeEnd();
            ended = true;
            return true;
        };
        CExportItem item{
            header, path, *queued.m_pFolder, bytes, prepared.m_nMode, queued.m_nFolderMode, &more};
        Hand(item);
    }

    // Throws CExportError when the reason is the run's own.
    void Skip(const std::string& path, const std::string& reason) {
        if (OutOfDescriptors(reason))
            throw CExportError("no file descriptor was left to read " + path +
                               " (the limit of open files is too low): " + reason);
        ++m_result.m_nSkipped;
        if (m_bTold)
            m_observer.OnSkipped(path, reason);
        else
            m_held.emplace_back(path, reason);
    }

    // Once the scan is over (waits for it): tells the directories it could
    // not list, the folders it passed over, where the target leads, then the
    // files skipped so far.
    void TellScanOver() {
        m_bTold = true;
        const CScanReport& report = m_queue.Report();
        m_result.m_leftOut = m_queue.LeftOut(); // final once the report is there
        for (const CUnreadableDirectory& directory : UnreadableInNamedOrder(report.m_unreadable)) {
            m_observer.OnUnreadableDirectory(directory);
            ++m_result.m_nUnreadable;
            if (directory.m_kind == EStoreDirectoryKind::FileCabinet) {
                m_result.m_end = EExportEnd::StoreUnreadable;
                return;
            }
        }
        for (const CPassedOverFolder& folder : report.m_passedOver) {
            m_observer.OnPassedOver(folder);
            ++m_result.m_nPassedOver;
        }
        if (!m_target.m_strNote.empty())
            m_observer.OnTargetNote(m_target.m_strNote);
        for (const auto& [path, reason] : m_held)
            m_observer.OnSkipped(path, reason);
        m_held.clear();
    }

    [[nodiscard]] bool Ended() const { return m_result.m_end != EExportEnd::Exported; }

    // A run that does not finish, cancelled or failed: what it wrote goes
    // and what it replaced is put back. Half an export kept would pass for
    // the whole, and the files it had replaced would be lost.
    CExportResult End(const std::optional<std::string>& failure) {
        if (m_result.m_end == EExportEnd::Exported) {
            m_result.m_end = EExportEnd::Failed;
            m_result.m_strFailure = failure.value_or("");
        }
        if (m_pWriter) {
            m_pWriter->Abandon();
            m_result.m_left = m_pWriter->Left();
        }
        return m_result;
    }

    const CExportPlan& m_plan;
    const COutputTarget& m_target;
    IExportObserver& m_observer;
    CCancelPump m_pump;                      // the scan's
    const std::optional<unsigned> m_threads; // as the environment tells
    CScanQueue m_queue;
    std::unique_ptr<IMessageWriter> m_pWriter;
    CMessageIds m_ids;
    CExportResult m_result;
    bool m_bTold = false;                                    // what the scan found was told
    std::vector<std::pair<std::string, std::string>> m_held; // skipped before that
    // The batches taken from the queue and not yet written, oldest first,
    // and the state of their line; guarded by m_mutex.
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<std::unique_ptr<CBatch>> m_batches;
    bool m_bFetching = false; // a thread waits for the queue
    bool m_bEnd = false;      // the queue gave its last batch
    bool m_bStop = false;     // the run ends: what is not prepared is left
};

} // namespace

CExportResult RunExport(const CExportPlan& plan, IExportObserver& observer) {
    const CTargetCheck check = CheckTarget(plan);
    if (check.m_kind != CTargetCheck::EKind::Ready) {
        CExportResult refused;
        refused.m_end = EExportEnd::Refused;
        refused.m_strFailure = check.m_strReason;
        return refused;
    }
    return ExportStore(
        plan, check.m_target, [&] { return MakeMessageWriter(plan.m_format, check.m_target); },
        observer);
}

CExportResult ExportStore(const CExportPlan& plan, const COutputTarget& target,
                          const CWriterMaker& makeWriter, IExportObserver& observer) {
    return CExportPipeline(plan, target, observer).Run(makeWriter);
}

std::vector<CUnreadableDirectory>
UnreadableInNamedOrder(std::vector<CUnreadableDirectory> unreadable) {
    std::stable_sort(unreadable.begin(), unreadable.end(),
                     [](const CUnreadableDirectory& a, const CUnreadableDirectory& b) {
                         if (a.m_kind != b.m_kind)
                             return a.m_kind < b.m_kind;
                         return a.m_kind == EStoreDirectoryKind::Folder &&
                                a.m_strPath < b.m_strPath;
                     });
    return unreadable;
}
