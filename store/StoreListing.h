// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Scan.h"

#include <deque>
#include <optional>
#include <string>
#include <vector>

// A directory whose message files a scan reads, the names of those files in
// byte order, and how often the pump runs among them: before every every-th
// further file.
struct CStoreDirectory {
    std::string m_strPath;
    unsigned m_nPumpEvery = 1;
    std::vector<std::string> m_names;
};

// Lists the store's directories one at a time, in scan order: the archive
// (when switched on), the In-Baskets, the Out-Baskets, then the folders of
// each cabinet. A directory is listed only when the one before it has been
// handed on, so that a scan reads the first files while the later
// directories are still unlisted. ".plx" and the store's folder names match
// without regard to case; names starting with "." are hidden and left out.
class CStoreListing {
public:
    explicit CStoreListing(const CScanSettings& settings);

    // The next directory holding message files; none after the last.
    [[nodiscard]] std::optional<CStoreDirectory> Next();

    // The directories that could not be listed so far, in scan order: the
    // archive directory, the File Cabinet directory, then its folders.
    [[nodiscard]] std::vector<CUnreadableDirectory>& Unreadable() { return m_unreadable; }

private:
    enum class CKind { Files, FileCabinet, Cabinet };
    struct CPending {
        std::string m_strPath;
        CKind m_kind;
        unsigned m_nPumpEvery;
    };

    // The File Cabinet's (or a cabinet's) folders, as the directories that
    // come next.
    void ExpandFileCabinet(const std::string& root);
    void ExpandCabinet(const std::string& cabinet);

    std::deque<CPending> m_pending; // in scan order
    std::vector<CUnreadableDirectory> m_unreadable;
};
