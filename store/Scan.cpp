#include "Scan.h"

#include "AsciiCase.h"
#include "ByteOrderSort.h"
#include "EarliestDate.h"
#include "MessageDetails.h"
#include "MessageFile.h"
#include "MessageFileError.h"
#include "RaisedTextSearch.h"
#include "SettingsKeys.h"
#include "Win1252.h"

#include <dirent.h>
#include <sys/stat.h>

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
// order. A directory that cannot be listed has none.
std::vector<std::string> ListDirectory(const std::string& directory, CEntryType type) {
    std::vector<std::string> names;
    DIR* listing = ::opendir(directory.empty() ? "." : directory.c_str());
    if (listing == nullptr)
        return names;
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

// The subdirectories of directory named name, whatever their case.
std::vector<std::string> FindStoreFolders(const std::string& directory, std::string_view name) {
    std::vector<std::string> found;
    for (const auto& folder : ListDirectory(directory, CEntryType::Directory)) {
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

struct CReadResult {
    CFileOutcome outcome;
    std::unique_ptr<CMessageHeader> header;
};

CReadResult ReadAndFilter(const std::string& path, const CEarliestDate& earliest,
                          std::string& search) {
    CMessageFile file(path);
    auto header = std::make_unique<CMessageHeader>(file);
    if (!earliest.Admits(*header))
        return {CFileOutcome::FilteredByDate, std::move(header)};
    if (!ContainsSearchText(file, search))
        return {CFileOutcome::FilteredBySearch, std::move(header)};
    return {CFileOutcome::Kept, std::move(header)};
}

const CMessageHeader* Keep(const std::string& path, std::unique_ptr<CMessageHeader> header,
                           CEntryList& entries) {
    auto entry = std::make_unique<CMessageEntry>();
    entry->m_pHeader = std::move(header);
    entry->m_strPath = path;
    entries.push_back(std::move(entry));
    return entries.back()->m_pHeader.get();
}

class CStoreScan {
public:
    CStoreScan(CScanSettings& settings, CEntryList& entries, IPump& pump, IScanObserver* observer)
        : m_settings(settings), m_earliest(settings.earliestDate), m_entries(entries), m_pump(pump),
          m_pObserver(observer) {}

    void Run() {
        if (m_settings.includeArchives)
            ScanDirectory(m_settings.archiveDir, 1);
        for (const auto& basket : FindStoreFolders(m_settings.fileCabinetDir, IN_BASKET))
            ScanDirectory(basket, 1);
        for (const auto& basket : FindStoreFolders(m_settings.fileCabinetDir, OUT_BASKET))
            ScanDirectory(basket, 1);
        for (const auto& cabinet : FindStoreFolders(m_settings.fileCabinetDir, FILE_CABINET)) {
            std::vector<std::string> folders;
            CListingPump pump(m_pump, 2);
            for (auto& folder : ListDirectory(cabinet, CEntryType::Directory)) {
                pump.BeforeMatch();
                folders.push_back(JoinPath(cabinet, folder));
            }
            for (const auto& folder : folders)
                ScanDirectory(folder, 2);
        }
    }

    CScanReport TakeReport() { return std::move(m_report); }

private:
    void ScanDirectory(const std::string& directory, unsigned pumpEvery) {
        CListingPump pump(m_pump, pumpEvery);
        CDirectoryPaths paths(directory);
        for (const auto& name : ListDirectory(directory, CEntryType::File)) {
            if (!IsMessageFileName(name))
                continue;
            pump.BeforeMatch();
            ScanFile(paths.Of(name));
        }
    }

    void ScanFile(const std::string& path) {
        CReadResult result;
        try {
            result = ReadAndFilter(path, m_earliest, m_settings.search);
        } catch (const CMessageFileError& error) {
            m_report.skipped.push_back({path, error.Reason()});
            Tell(path, CFileOutcome::Skipped, nullptr, error.Reason());
            return;
        }
        switch (result.outcome) {
        case CFileOutcome::Kept:
            Tell(path, result.outcome, Keep(path, std::move(result.header), m_entries), {});
            break;
        case CFileOutcome::FilteredByDate:
            Tell(path, result.outcome, result.header.get(), "dated before the earliest date");
            break;
        case CFileOutcome::FilteredBySearch:
            Tell(path, result.outcome, result.header.get(), "the search text is not in it");
            break;
        case CFileOutcome::Skipped:
            break;
        }
    }

    void Tell(const std::string& path, CFileOutcome outcome, const CMessageHeader* header,
              const std::string& reason) {
        if (m_pObserver != nullptr)
            m_pObserver->OnMessageFile(path, outcome, header, reason);
    }

    CScanSettings& m_settings;
    const CEarliestDate m_earliest; // the setting read once for the whole scan
    CEntryList& m_entries;
    IPump& m_pump;
    IScanObserver* m_pObserver;
    CScanReport m_report;
};

} // namespace

CScanReport ScanMailStore(CScanSettings& settings, CEntryList& entries, IPump& pump,
                          IScanObserver* observer) {
    CStoreScan scan(settings, entries, pump, observer);
    scan.Run();
    return scan.TakeReport();
}

CFileOutcome ScanMessageFile(const std::string& path, CScanSettings& settings, CEntryList& entries,
                             const CMessageHeader** kept) {
    CReadResult result = ReadAndFilter(path, CEarliestDate(settings.earliestDate), settings.search);
    if (result.outcome == CFileOutcome::Kept) {
        const CMessageHeader* header = Keep(path, std::move(result.header), entries);
        if (kept != nullptr)
            *kept = header;
    }
    return result.outcome;
}

bool IsOnOrAfterEarliestDate(const CMessageHeader& header, const std::string& earliestDate) {
    return CEarliestDate(earliestDate).Admits(header);
}

bool ContainsSearchText(CMessageFile& file, std::string& search) {
    if (search.empty())
        return true;
    Win1252ToUpper(search);
    CMessageDetails details(file);
    if (details.m_parts.empty() || !details.m_parts.front()->m_pContent)
        return false;
    const CMessagePart& text = *details.m_parts.front();
    return ContainsRaisedText(text.m_pContent.get(), text.m_dwLength, search);
}
