// SPDX-License-Identifier: GPL-3.0-or-later
#include "Scan.h"

#include "DirectoryHandle.h"
#include "DirectoryReorder.h"
#include "EarliestDate.h"
#include "FileReader.h"
#include "ListingAhead.h"
#include "ReadAhead.h"
#include "ScanThreads.h"
#include "ScanWorkers.h"
#include "SettingsKeys.h"
#include "StoreListing.h"
#include "Win1252.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <system_error>

namespace {

// The paths of names in one directory, built in one buffer that each path
// reuses, so that a file's path costs no allocation of its own.
class CDirectoryPaths {
public:
    explicit CDirectoryPaths(const std::string& directory) : m_path(directory) {
        if (!m_path.empty() && m_path.back() != DIRECTORY_SEPARATOR)
            m_path += DIRECTORY_SEPARATOR;
        m_nDirectoryLength = m_path.size();
    }

    // Where a name starts in the paths.
    [[nodiscard]] std::size_t NameOffset() const { return m_nDirectoryLength; }

    // Valid until the next call.
    [[nodiscard]] const std::string& Of(std::string_view name) {
        m_path.resize(m_nDirectoryLength);
        m_path += name;
        return m_path;
    }

private:
    std::string m_path;
    std::size_t m_nDirectoryLength;
};

// Lets the pump run before every every-th further match of a listing: the
// first match goes without.
class CListingPump {
public:
    CListingPump(IPump& pump, unsigned every) : m_counter(pump, every) {}

    void BeforeMatch() {
        if (m_bFirst)
            m_bFirst = false;
        else
            m_counter.Step();
    }

private:
    CPumpCounter m_counter;
    bool m_bFirst = true;
};

std::string Raised(std::string text) {
    Win1252ToUpper(text);
    return text;
}

// Thrown by the scan's pump when its caller asks the work to stop.
struct CScanStopped {};

// The caller's pump, which ends the scan when a stop was asked for.
class CStoppingPump final : public IPump {
public:
    explicit CStoppingPump(IPump& pump) : m_pump(pump) {}

    void PumpMessages() override {
        m_pump.PumpMessages();
        if (m_pump.StopRequested())
            throw CScanStopped{};
    }
    [[nodiscard]] bool StopRequested() const override { return m_pump.StopRequested(); }
    void ScanProgress(std::size_t done) override { m_pump.ScanProgress(done); }
    void ScanListed(std::size_t total) override { m_pump.ScanListed(total); }

private:
    IPump& m_pump;
};

// How many files each worker thread may have in flight.
constexpr std::size_t FILES_PER_THREAD = 128;

class CStoreScan {
public:
    CStoreScan(const CScanSettings& settings, CEntryList& entries, IPump& pump,
               IScanObserver* observer)
        : m_settings(settings), m_earliest(settings.m_strEarliestDate),
          m_raisedSearch(Raised(settings.m_strSearch)),
          m_reader(m_earliest, m_raisedSearch, observer != nullptr), m_entries(entries),
          m_pump(pump), m_pObserver(observer), m_nHardwareThreads(HardwareThreads()),
          // The observer is told of every file in byte order, as it is taken
          // in; without one, only the results must come out so.
          m_listing(settings,
                    observer != nullptr ? EListingOrder::ByteOrder : EListingOrder::InPieces) {
        if (observer == nullptr)
            m_reorder.emplace(m_entries, m_report.m_skipped);
        const std::optional<unsigned> told =
            settings.m_nThreads > 0 ? settings.m_nThreads : ScanThreadsFromEnvironment();
        // Growing, the pool is as large as ScanThreadsFor gives at most, or
        // as the disk asks for once reads block.
        m_nMostThreads = told.value_or(
            std::max(ScanThreadsFor(SIZE_MAX, m_nHardwareThreads), SCAN_THREADS_WHILE_READS_BLOCK));
        m_bGrowing = !told;
    }

    ~CStoreScan() {
        // The lister is stopped and joined before the listing it uses goes.
        m_pAhead.reset();
    }

    void Run() {
        while (std::optional<CStoreDirectory> directory = NextDirectory()) {
            GrowThreads();
            ScanDirectory(*directory);
        }
        while (Parallel() && !m_workers->Empty())
            TakeOldest();
        // A listing whose last directories held no message files ends only
        // here.
        TellListed();
    }

    void Stopped() { m_report.m_bStopped = true; }

    CScanReport TakeReport() {
        if (m_pAhead)
            m_pAhead->Finish();
        if (m_reorder)
            m_reorder->Finish();
        m_report.m_nMessageFiles = Listed();
        m_report.m_unreadable = std::move(m_listing.Unreadable());
        m_report.m_passedOver = std::move(m_listing.PassedOver());
        m_report.m_nThreads = Parallel() ? static_cast<unsigned>(m_workers->Threads()) : 1;
        // Once used, the search text stays in the capitals it is compared in.
        m_report.m_strSearch = m_bSearched ? m_raisedSearch : m_settings.m_strSearch;
        return std::move(m_report);
    }

private:
    // The next directory to read, listed here or by the lister ahead.
    [[nodiscard]] std::optional<CStoreDirectory> NextDirectory() {
        if (m_pAhead)
            return m_pAhead->Next(m_pump);
        std::optional<CStoreDirectory> directory = m_listing.Next();
        if (directory)
            m_nListedHere += directory->m_names.size();
        return directory;
    }

    [[nodiscard]] std::size_t Listed() const {
        return m_pAhead ? m_pAhead->Listed() : m_nListedHere;
    }

    // Tells the pump the final count of files once the listing is over.
    void TellListed() {
        if (m_bToldListed || !(m_pAhead ? m_pAhead->ListedWhole() : m_listing.Over()))
            return;
        m_bToldListed = true;
        m_pump.ScanListed(Listed());
    }

    // Starts workers as the files listed so far ask for them, and with the
    // first ones the lister ahead: a small store is read on this thread.
    void GrowThreads() {
        const unsigned wanted = !m_bGrowing ? m_nMostThreads
                                : m_workers && m_workers->ReadsBlock()
                                    ? m_nMostThreads
                                    : ScanThreadsFor(Listed(), m_nHardwareThreads);
        if (wanted <= 1 || (m_workers && m_workers->Threads() >= wanted))
            return;
        if (!m_workers)
            m_workers.emplace(Window(), m_earliest, m_raisedSearch, m_pObserver != nullptr);
        m_workers->Grow(wanted);
        if (!m_pAhead) {
            try {
                m_pAhead = std::make_unique<CListingAhead>(m_listing, m_nListedHere);
            } catch (const std::system_error&) {
                // No thread for it: the directories are listed here.
            }
        }
    }

    // The files in flight: FILES_PER_THREAD for each thread of a fixed pool,
    // or of the pool grown on the files listed; a batch for each thread of
    // the pool grown while reads block, which keeps a read queued at the
    // disk for each. The window of a growing pool is as large as it was
    // before the blocking reads grew it.
    [[nodiscard]] std::size_t Window() const {
        if (!m_bGrowing)
            return FILES_PER_THREAD * m_nMostThreads;
        return std::max(FILES_PER_THREAD * ScanThreadsFor(SIZE_MAX, m_nHardwareThreads),
                        CScanWorkers::BATCH * SCAN_THREADS_WHILE_READS_BLOCK);
    }

    void ScanDirectory(const CStoreDirectory& directory) {
        // The pieces of one directory share its pump's count and its folder.
        if (!m_listingPump || m_nPumpDirectory != directory.m_nDirectory) {
            m_listingPump.emplace(m_pump, directory.m_nPumpEvery);
            m_nPumpDirectory = directory.m_nDirectory;
            m_folders.push_back({directory.m_nDirectory, directory.m_folder});
        }
        if (directory.m_bLeftOut) {
            LeaveOut(directory);
            return;
        }
        CDirectoryPaths paths(directory.m_strPath);
        // The workers open the directory themselves.
        std::optional<CDirectoryHandle> handle;
        if (!Parallel())
            handle.emplace(directory.m_strPath);
        if (m_pReadAhead)
            m_pReadAhead->Give(directory, 0);
        for (std::size_t i = 0; i < directory.m_names.size(); ++i) {
            m_listingPump->BeforeMatch();
            const std::string& path = paths.Of(directory.m_names[i]);
            const CFileId listed = directory.ListedFile(i);
            if (handle) {
                TakeIn(std::string(path),
                       m_reader.Read(path, {handle->Fd(), paths.NameOffset()}, listed),
                       directory.m_nDirectory);
                continue;
            }
            // Hands the file to the workers, taking in the oldest results
            // while their window is full.
            while (m_workers->Full())
                TakeOldest();
            m_workers->Submit(path, paths.NameOffset(), directory.m_nDirectory, listed);
            Handed(directory, i + 1);
        }
    }

    // Once the workers find that their reads wait for the disk, the pool
    // grows at once, not only at the next directory, and the files handed
    // to them next are read ahead. `next` is the place in the directory of
    // the file to be handed after this one.
    void Handed(const CStoreDirectory& directory, std::size_t next) {
        if (m_pReadAhead) {
            m_pReadAhead->Handed(++m_nReadAheadHanded);
            return;
        }
        if (!m_workers->ReadsBlock())
            return;
        if (m_bGrowing && m_workers->Threads() < m_nMostThreads)
            m_workers->Grow(m_nMostThreads);
        try {
            m_pReadAhead = std::make_unique<CReadAhead>(m_reader.FirstReadBytes());
            m_pReadAhead->Give(directory, next);
        } catch (const std::system_error&) {
            // No thread for it: the files are read as they are handed.
        }
    }

    // The files of the archive while it is not read: each told as left out
    // there, after the files before it are taken in.
    void LeaveOut(const CStoreDirectory& directory) {
        while (Parallel() && !m_workers->Empty())
            TakeOldest();
        CDirectoryPaths paths(directory.m_strPath);
        for (const auto& name : directory.m_names) {
            m_listingPump->BeforeMatch();
            TellListed();
            m_pump.ScanProgress(++m_nDone);
            Tell(paths.Of(name), FolderOf(directory.m_nDirectory), EFileOutcome::FilteredByArchive,
                 nullptr, "in the archive, which is not read");
        }
    }

    [[nodiscard]] bool Parallel() const { return m_workers && m_workers->Threads() > 0; }

    void TakeOldest() {
        CScannedFile& file = m_workers->TakeOldest(m_pump);
        TakeIn(std::move(file.m_strPath), std::move(file.m_result), file.m_nDirectory);
    }

    // The folder of the directory of this number, whose files are taken in
    // now: those of the directories before are all in.
    [[nodiscard]] const CStoreFolder& FolderOf(std::size_t directory) {
        while (m_folders.front().first != directory)
            m_folders.pop_front();
        return m_folders.front().second;
    }

    // What is not moved out of path and result stays with their owner.
    void TakeIn(std::string&& path, CFileResult&& result, std::size_t directory) {
        if (result.m_failure)
            std::rethrow_exception(result.m_failure);
        if (m_reorder)
            m_reorder->Before(directory);
        TellListed();
        m_pump.ScanProgress(++m_nDone);
        m_bSearched = m_bSearched || result.m_bSearched;
        const CStoreFolder& folder = FolderOf(directory);
        switch (result.m_outcome) {
        case EFileOutcome::Kept:
            m_entries.Add(path, result.m_entry, folder);
            Tell(path, folder, result.m_outcome, result.m_pHeader.get(), {});
            break;
        case EFileOutcome::FilteredByArchive: // never read
            break;
        case EFileOutcome::FilteredByDate:
            Tell(path, folder, result.m_outcome, result.m_pHeader.get(),
                 "dated before the earliest date");
            break;
        case EFileOutcome::FilteredBySearch:
            Tell(path, folder, result.m_outcome, result.m_pHeader.get(),
                 "the search text is not in it");
            break;
        case EFileOutcome::Skipped:
            m_report.m_skipped.push_back({path, result.m_strReason});
            Tell(path, folder, result.m_outcome, nullptr, result.m_strReason);
            break;
        }
    }

    void Tell(const std::string& path, const CStoreFolder& folder, EFileOutcome outcome,
              const CMessageHeader* header, const std::string& reason) {
        if (m_pObserver != nullptr)
            m_pObserver->OnMessageFile(path, folder, outcome, header, reason);
    }

    const CScanSettings& m_settings;
    const CEarliestDate m_earliest; // the settings read once for the whole scan
    const std::string m_raisedSearch;
    CFileReader m_reader; // for the files read on this thread
    CEntryList& m_entries;
    CStoppingPump m_pump;
    IScanObserver* m_pObserver;
    CScanReport m_report;
    bool m_bSearched = false; // some message text was compared with the search text
    unsigned m_nHardwareThreads;
    unsigned m_nMostThreads; // the pool's limit
    bool m_bGrowing;         // the pool grows with the files listed, up to the limit
    CStoreListing m_listing;
    std::size_t m_nListedHere = 0;             // message files listed on this thread
    std::size_t m_nDone = 0;                   // of the files listed, those taken in
    bool m_bToldListed = false;                // the pump knows the final count
    std::optional<CListingPump> m_listingPump; // of the directory being listed
    std::size_t m_nPumpDirectory = 0;
    // The folders of the directories handed on whose files are not all
    // taken in yet, by their numbers.
    std::deque<std::pair<std::size_t, CStoreFolder>> m_folders;
    // Puts each directory's results in byte order, for a listing in pieces.
    std::optional<CDirectoryReorder> m_reorder;
    std::optional<CScanWorkers> m_workers;    // none for a scan on this thread alone
    std::unique_ptr<CListingAhead> m_pAhead;  // none until the workers start
    std::unique_ptr<CReadAhead> m_pReadAhead; // none until reads wait for the disk
    std::size_t m_nReadAheadHanded = 0;       // files handed since it started
};

} // namespace

CScanReport ScanMailStore(const CScanSettings& settings, CEntryList& entries, IPump& pump,
                          IScanObserver* observer) {
    CStoreScan scan(settings, entries, pump, observer);
    try {
        scan.Run();
    } catch (const CScanStopped&) {
        // The entries and the report keep the files taken in so far.
        scan.Stopped();
    }
    return scan.TakeReport();
}
