// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "LeftOutCounts.h"
#include "Scan.h"

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

// A message file the scan reported: one it kept, to be exported, or one it
// skipped, with why; and the folder it lies in, shared by the files of one
// directory, with the folder's permission bits (its directory's, in a
// cabinet folder ANDed with the cabinet directory's).
struct CQueuedFile {
    std::string m_strPath;
    std::shared_ptr<const CStoreFolder> m_pFolder;
    bool m_bSkipped = false;
    std::string m_strReason; // when skipped
    mode_t m_nFolderMode = 0;
};

// Hands the files a scan reports, in scan order, from the thread that runs
// the scan to the thread that exports them, so that the export goes on
// while the scan does; then the scan's report. Files the scan leaves out
// are not handed on, but counted by the filter that left them out.
class CScanQueue final : public IScanObserver {
public:
    void OnMessageFile(const std::string& path, const CStoreFolder& folder, EFileOutcome outcome,
                       const CMessageHeader* header, const std::string& reason) override;

    // After the scan's last file, with its report.
    void Close(CScanReport report);
    // From now on the files the scan reports are let go: nobody takes them.
    void Drop();

    // The next files, up to count of them: waits until there are count, or
    // the scan is over. Empty once every file was taken.
    [[nodiscard]] std::vector<CQueuedFile> Take(std::size_t count);

    // Whether the scan is over.
    [[nodiscard]] bool IsClosed();
    // The files left out so far, by filter.
    [[nodiscard]] CLeftOutCounts LeftOut();
    // The scan's report; waits until the scan is over.
    [[nodiscard]] const CScanReport& Report();

private:
    void CountLeftOut(EFileOutcome outcome);

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<CQueuedFile> m_files;
    std::size_t m_nWanted = 0; // how many files Take waits for
    CLeftOutCounts m_leftOut;
    bool m_bDropping = false;
    std::optional<CScanReport> m_report; // once the scan is over
    // The folder of the files handed on last, its directory and their
    // mode; only the scan's thread uses them.
    std::shared_ptr<const CStoreFolder> m_pFolder;
    std::string m_strDirectory; // none yet: no path's
    mode_t m_nFolderMode = 0;
};
