// SPDX-License-Identifier: GPL-3.0-or-later
#include "Scan.h"

#include "AsciiCase.h"
#include "ByteOrderSort.h"
#include "DirectoryHandle.h"
#include "EarliestDate.h"
#include "FileReader.h"
#include "MessageFileError.h"
#include "ScanWorkers.h"
#include "SettingsKeys.h"
#include "Win1252.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <optional>
#include <sys/stat.h>
#include <thread>

namespace {

// The store's fixed names, matched without regard to case.
constexpr std::string_view MESSAGE_EXTENSION = ".plx";
constexpr std::string_view IN_BASKET = "basket.in";
constexpr std::string_view OUT_BASKET = "basket.out";
constexpr std::string_view FILE_CABINET = "cabinet";

bool IsMessageFileName(std::string_view name) {
    return name.size() > MESSAGE_EXTENSION.size() &&
           EqualsIgnoringAsciiCase(name.substr(name.size() - MESSAGE_EXTENSION.size()),
                                   MESSAGE_EXTENSION);
}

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

std::string JoinPath(const std::string& directory, std::string_view name) {
    return CDirectoryPaths(directory).Of(name);
}

enum class CEntryType { File, Directory, Other };

CEntryType TypeOf(const std::string& directory, const dirent& item) {
    switch (item.d_type) {
    case DT_REG:
        return CEntryType::File;
    case DT_DIR:
        return CEntryType::Directory;
    case DT_LNK:
    case DT_UNKNOWN:
        break;
    default:
        return CEntryType::Other;
    }
    struct stat status {};
    if (::stat(JoinPath(directory, item.d_name).c_str(), &status) != 0)
        // A link to nothing, or a name gone meanwhile: reading it as a file
        // tells the user why it cannot be listed.
        return item.d_type == DT_LNK ? CEntryType::File : CEntryType::Other;
    if (S_ISREG(status.st_mode))
        return CEntryType::File;
    return S_ISDIR(status.st_mode) ? CEntryType::Directory : CEntryType::Other;
}

// The names in directory of the given type, hidden ones left out, in byte
// order. A directory that cannot be listed has none; it is added to
// unreadable, with the reason, when that is given.
std::vector<std::string> ListDirectory(const std::string& directory, CEntryType type,
                                       std::vector<CUnreadableDirectory>* unreadable = nullptr) {
    std::vector<std::string> names;
    DIR* listing = ::opendir(directory.empty() ? "." : directory.c_str());
    if (listing == nullptr) {
        if (unreadable != nullptr)
            unreadable->push_back({directory, std::strerror(errno)});
        return names;
    }
    while (const dirent* item = ::readdir(listing)) {
        if (item->d_name[0] == '.')
            continue;
        if (TypeOf(directory, *item) == type)
            names.emplace_back(item->d_name);
    }
    ::closedir(listing);
    SortInByteOrder(names);
    return names;
}

// The paths of the folders named name, whatever their case, of those found
// in directory.
std::vector<std::string> StoreFolders(const std::string& directory,
                                      const std::vector<std::string>& folders,
                                      std::string_view name) {
    std::vector<std::string> found;
    for (const auto& folder : folders) {
        if (EqualsIgnoringAsciiCase(folder, name))
            found.push_back(JoinPath(directory, folder));
    }
    return found;
}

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
    void ScanProgress(std::size_t done, std::size_t total) override {
        m_pump.ScanProgress(done, total);
    }

private:
    IPump& m_pump;
};

// A directory whose message files are scanned, its file names, and how
// often the pump runs among them: before every every-th further file.
struct CStoreDirectory {
    std::string m_strPath;
    unsigned m_nPumpEvery;
    std::vector<std::string> m_names;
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
          m_pump(pump), m_pObserver(observer) {
        if (settings.m_nThreads > 1)
            m_workers.emplace(settings.m_nThreads, FILES_PER_THREAD * settings.m_nThreads,
                              m_earliest, m_raisedSearch, observer != nullptr);
    }

    void Run() {
        const std::vector<CStoreDirectory> directories = StoreDirectories();
        for (const auto& directory : directories)
            ScanDirectory(directory);
        while (Parallel() && !m_workers->Empty())
            TakeOldest();
    }

    void Stopped() { m_report.m_bStopped = true; }

    CScanReport TakeReport() {
        // Once used, the search text stays in the capitals it is compared in.
        m_report.m_strSearch = m_bSearched ? m_raisedSearch : m_settings.m_strSearch;
        return std::move(m_report);
    }

private:
    // The directories whose message files are scanned, in scan order, with
    // how often the pump runs among their files, each listed as it is
    // found. The File Cabinet's folders are listed here, letting the pump
    // run before every second further one.
    [[nodiscard]] std::vector<CStoreDirectory> StoreDirectories() {
        std::vector<CStoreDirectory> directories;
        if (m_settings.m_bIncludeArchives)
            AddDirectory(directories, m_settings.m_strArchiveDir, 1);
        const std::string& root = m_settings.m_strFileCabinetDir;
        const std::vector<std::string> folders =
            ListDirectory(root, CEntryType::Directory, &m_report.m_unreadable);
        for (auto& basket : StoreFolders(root, folders, IN_BASKET))
            AddDirectory(directories, std::move(basket), 1);
        for (auto& basket : StoreFolders(root, folders, OUT_BASKET))
            AddDirectory(directories, std::move(basket), 1);
        for (const auto& cabinet : StoreFolders(root, folders, FILE_CABINET)) {
            CListingPump pump(m_pump, 2);
            for (const auto& folder :
                 ListDirectory(cabinet, CEntryType::Directory, &m_report.m_unreadable)) {
                pump.BeforeMatch();
                AddDirectory(directories, JoinPath(cabinet, folder), 2);
            }
        }
        return directories;
    }

    // Lists the directory's files and counts its message files.
    void AddDirectory(std::vector<CStoreDirectory>& directories, std::string path,
                      unsigned pumpEvery) {
        std::vector<std::string> names =
            ListDirectory(path, CEntryType::File, &m_report.m_unreadable);
        m_nTotal += static_cast<std::size_t>(
            std::count_if(names.begin(), names.end(),
                          [](const std::string& name) { return IsMessageFileName(name); }));
        m_report.m_nMessageFiles = m_nTotal;
        directories.push_back({std::move(path), pumpEvery, std::move(names)});
    }

    void ScanDirectory(const CStoreDirectory& directory) {
        CListingPump pump(m_pump, directory.m_nPumpEvery);
        CDirectoryPaths paths(directory.m_strPath);
        // The workers open the directory themselves.
        std::optional<CDirectoryHandle> handle;
        if (!Parallel())
            handle.emplace(directory.m_strPath);
        for (const auto& name : directory.m_names) {
            if (!IsMessageFileName(name))
                continue;
            pump.BeforeMatch();
            const std::string& path = paths.Of(name);
            if (handle) {
                TakeIn(path, m_reader.Read(path, {handle->Fd(), paths.NameOffset()}));
                continue;
            }
            // Hands the file to the workers, taking in the oldest results
            // while their window is full.
            while (m_workers->Full())
                TakeOldest();
            m_workers->Submit(path, paths.NameOffset());
        }
    }

    [[nodiscard]] bool Parallel() const { return m_workers && m_workers->Threads() > 0; }

    void TakeOldest() {
        CScannedFile file = m_workers->TakeOldest(m_pump);
        TakeIn(std::move(file.m_strPath), std::move(file.m_result));
    }

    void TakeIn(std::string path, CFileResult result) {
        if (result.m_failure)
            std::rethrow_exception(result.m_failure);
        m_pump.ScanProgress(++m_nDone, m_nTotal);
        m_bSearched = m_bSearched || result.m_bSearched;
        switch (result.m_outcome) {
        case CFileOutcome::Kept:
            m_entries.Add(path, result.m_entry);
            Tell(path, result.m_outcome, result.m_pHeader.get(), {});
            break;
        case CFileOutcome::FilteredByDate:
            Tell(path, result.m_outcome, result.m_pHeader.get(), "dated before the earliest date");
            break;
        case CFileOutcome::FilteredBySearch:
            Tell(path, result.m_outcome, result.m_pHeader.get(), "the search text is not in it");
            break;
        case CFileOutcome::Skipped:
            m_report.m_skipped.push_back({path, result.m_strReason});
            Tell(path, result.m_outcome, nullptr, result.m_strReason);
            break;
        }
    }

    void Tell(const std::string& path, CFileOutcome outcome, const CMessageHeader* header,
              const std::string& reason) {
        if (m_pObserver != nullptr)
            m_pObserver->OnMessageFile(path, outcome, header, reason);
    }

    const CScanSettings& m_settings;
    const CEarliestDate m_earliest; // the settings read once for the whole scan
    const std::string m_raisedSearch;
    CFileReader m_reader; // for the files read on this thread
    CEntryList& m_entries;
    CStoppingPump m_pump;
    IScanObserver* m_pObserver;
    CScanReport m_report;
    bool m_bSearched = false;              // some message text was compared with the search text
    std::size_t m_nTotal = 0;              // message files listed
    std::size_t m_nDone = 0;               // of them taken in
    std::optional<CScanWorkers> m_workers; // none for a scan on this thread alone
};

} // namespace

unsigned DefaultScanThreads() {
    return std::clamp(std::thread::hardware_concurrency(), 1u, MAX_DEFAULT_SCAN_THREADS);
}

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

CMessageFileScan ScanMessageFile(const std::string& path, const CScanSettings& settings,
                                 CEntryList& entries) {
    const std::string raised = Raised(settings.m_strSearch);
    CFileResult result =
        CFileReader(CEarliestDate(settings.m_strEarliestDate), raised, false).Read(path);
    if (result.m_failure)
        std::rethrow_exception(result.m_failure);
    if (result.m_outcome == CFileOutcome::Skipped)
        throw CMessageFileError(path, result.m_strReason);
    if (result.m_outcome == CFileOutcome::Kept)
        entries.Add(path, result.m_entry);
    return {result.m_outcome, result.m_bSearched ? raised : settings.m_strSearch};
}

bool IsOnOrAfterEarliestDate(const CMessageHeader& header, const std::string& earliestDate) {
    return CEarliestDate(earliestDate).Admits(header);
}

bool ContainsSearchText(CMessageFile& file, std::string& search) {
    if (search.empty())
        return true;
    Win1252ToUpper(search);
    CPieceSearch pieces(search);
    return FirstTextContains(file, pieces);
}
