// SPDX-License-Identifier: GPL-3.0-or-later
#include "StoreListing.h"

#include "AsciiCase.h"
#include "ByteOrderSort.h"
#include "SettingsKeys.h"

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <sys/stat.h>

namespace {

// The store's fixed names, matched without regard to case.
constexpr std::string_view MESSAGE_EXTENSION = ".plx";
constexpr std::string_view IN_BASKET = "basket.in";
constexpr std::string_view OUT_BASKET = "basket.out";
constexpr std::string_view FILE_CABINET = "cabinet";

// The name must be longer than the extension: this keeps the substr start within the name, and a
// bare ".plx" does not count.
bool IsMessageFileName(std::string_view name) {
    return name.size() > MESSAGE_EXTENSION.size() &&
           EqualsIgnoringAsciiCase(name.substr(name.size() - MESSAGE_EXTENSION.size()),
                                   MESSAGE_EXTENSION);
}

// An empty directory gets no separator, so the result stays relative to the working directory
// instead of starting at the root.
std::string JoinPath(const std::string& directory, std::string_view name) {
    std::string path = directory;
    if (!path.empty() && path.back() != DIRECTORY_SEPARATOR)
        path += DIRECTORY_SEPARATOR;
    path += name;
    return path;
}

enum class CEntryType { File, Directory, Other };

// Uses the type that the directory entry carries, which saves a stat per name. Only links and
// entries of unknown type go on to stat, which follows links, so a link to a plain file counts as
// a file and a link to a directory as a directory.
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

// The names in directory of the given type (for files, message files only),
// hidden ones left out, in byte order. A directory that cannot be listed has
// none, and is added to unreadable with the reason.
std::vector<std::string> ListDirectory(const std::string& directory, CEntryType type,
                                       std::vector<CUnreadableDirectory>& unreadable) {
    std::vector<std::string> names;
    // An empty path means the working directory, as in JoinPath; opendir itself fails on an empty
    // name.
    DIR* listing = ::opendir(directory.empty() ? "." : directory.c_str());
    if (listing == nullptr) {
        unreadable.push_back({directory, std::strerror(errno)});
        return names;
    }
    while (const dirent* item = ::readdir(listing)) {
        if (item->d_name[0] == '.')
            continue;
        // The name is tested before the type because it costs no system call, while TypeOf may
        // need a stat.
        if (type == CEntryType::File && !IsMessageFileName(item->d_name))
            continue;
        if (TypeOf(directory, *item) == type)
            names.emplace_back(item->d_name);
    }
    ::closedir(listing);
    // readdir promises no order, so the sort is what makes the scan order the same from run to
    // run.
    SortInByteOrder(names);
    return names;
}

} // namespace

// Only queues the starting points; no directory is read before Next is called. The last value of
// each entry is its pump interval: 1 here, 2 for the folders of a cabinet.
CStoreListing::CStoreListing(const CScanSettings& settings) {
    if (settings.m_bIncludeArchives)
        m_pending.push_back({settings.m_strArchiveDir, CKind::Files, 1});
    m_pending.push_back({settings.m_strFileCabinetDir, CKind::FileCabinet, 1});
}

// Works from the front of the queue until it meets a directory with message files. A File Cabinet
// or cabinet entry is replaced by its folders and not returned itself. A directory without message
// files is passed over, and so is one that cannot be listed, which ListDirectory has by then added
// to m_unreadable.
std::optional<CStoreDirectory> CStoreListing::Next() {
    while (!m_pending.empty()) {
        // Moved out before the expansions, since they insert into m_pending and would invalidate a
        // reference to its front.
        CPending next = std::move(m_pending.front());
        m_pending.pop_front();
        if (next.m_kind == CKind::FileCabinet) {
            ExpandFileCabinet(next.m_strPath);
            continue;
        }
        if (next.m_kind == CKind::Cabinet) {
            ExpandCabinet(next.m_strPath);
            continue;
        }
        std::vector<std::string> names =
            ListDirectory(next.m_strPath, CEntryType::File, m_unreadable);
        if (!names.empty())
            return CStoreDirectory{std::move(next.m_strPath), next.m_nPumpEvery, std::move(names)};
    }
    return std::nullopt;
}

void CStoreListing::ExpandFileCabinet(const std::string& root) {
    const std::vector<std::string> folders =
        ListDirectory(root, CEntryType::Directory, m_unreadable);
    std::vector<CPending> found;
    const struct {
        std::string_view m_strName;
        CKind m_kind;
    } kinds[] = {
        {IN_BASKET, CKind::Files}, {OUT_BASKET, CKind::Files}, {FILE_CABINET, CKind::Cabinet}};
    // The kinds form the outer loop, so the folders are queued by kind and not by name:
    // BASKET.OUT, CABINET, basket.in in byte order become basket.in, BASKET.OUT, CABINET. Names
    // that differ only in case are all taken, in byte order within their kind; folders that match
    // no kind are ignored.
    for (const auto& kind : kinds) {
        for (const auto& folder : folders) {
            if (EqualsIgnoringAsciiCase(folder, kind.m_strName))
                found.push_back({JoinPath(root, folder), kind.m_kind, 1});
        }
    }
    m_pending.insert(m_pending.begin(), found.begin(), found.end());
}

void CStoreListing::ExpandCabinet(const std::string& cabinet) {
    std::vector<CPending> found;
    for (const auto& folder : ListDirectory(cabinet, CEntryType::Directory, m_unreadable))
        found.push_back({JoinPath(cabinet, folder), CKind::Files, 2});
    // Inserted at the front as one range, so the folders keep their order and come before what is
    // still pending: with two cabinets queued, the folders of the first are scanned before the
    // second is expanded.
    m_pending.insert(m_pending.begin(), found.begin(), found.end());
}
