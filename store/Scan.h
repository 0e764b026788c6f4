// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "EntryList.h"
#include "MessageHeader.h"
#include "Pump.h"
#include "StoreLayout.h"

#include <string>
#include <vector>

// What the scan needs of the settings, taken from its caller as a value.
// Directories may lack their trailing separator: one is put in between.
struct CScanSettings {
    std::string m_strFileCabinetDir; // D: base of basket.in, basket.out, cabinet
    std::string m_strArchiveDir;     // A: searched only when m_bIncludeArchives
    bool m_bIncludeArchives = false;
    std::string m_strEarliestDate = "1/1/90"; // E, read as "%i/%i/%i"
    std::string m_strSearch;                  // T; empty means no search
    // With m_bIncludeArchives off: the archive directory is listed all the
    // same and each of its message files told to the observer as
    // FilteredByArchive, unread, so that what is left out can be counted.
    bool m_bCountArchive = false;
    // Threads reading and testing the message files; 1 reads them all on the
    // calling thread; 0 lets the scan choose as ScanThreads.h tells, from the
    // environment or from the hardware and the files listed so far. The
    // results are the same for any number.
    unsigned m_nThreads = 0;
};

// What became of one message file the scan found. A file left out for
// several reasons is left out for the first of FilteredByArchive (it lies in
// the archive, which is not read), FilteredByDate, FilteredBySearch.
enum class EFileOutcome { Kept, FilteredByArchive, FilteredByDate, FilteredBySearch, Skipped };

// Told about every message file in scan order (export, diagnostics).
class IScanObserver {
public:
    virtual ~IScanObserver() = default;
    // folder is the one the file lies in. header is null when the file was
    // skipped; both are only valid during the call. reason is empty when
    // kept, else says why the file is not listed.
    virtual void OnMessageFile(const std::string& path, const CStoreFolder& folder,
                               EFileOutcome outcome, const CMessageHeader* header,
                               const std::string& reason) = 0;
};

struct CSkippedFile {
    std::string m_strPath;
    std::string m_strReason; // what was wrong with the file, without its path
};

// A directory of the store that could not be listed, and the system's word
// for why ("No such file or directory").
struct CUnreadableDirectory {
    std::string m_strPath;
    std::string m_strReason;
    EStoreDirectoryKind m_kind = EStoreDirectoryKind::Folder;
};

// A folder of the store that the scan passes over, and why: a hidden folder
// of the cabinet (PASSED_OVER_HIDDEN), or a fixed folder or cabinet folder
// that is a link looping back to a directory holding it (PASSED_OVER_LOOP)
// or leading to a directory the scan reads already (PASSED_OVER_TWICE),
// whose messages would be read twice.
struct CPassedOverFolder {
    std::string m_strPath;
    std::string m_strReason;
};

inline constexpr const char* PASSED_OVER_HIDDEN = "a hidden folder";
inline constexpr const char* PASSED_OVER_LOOP = "a link that loops";
inline constexpr const char* PASSED_OVER_TWICE = "a link to a directory read already";

struct CScanReport {
    std::vector<CSkippedFile> m_skipped; // in scan order
    // The directories the scan would read but could not list, in scan order:
    // the archive directory (when switched on), the File Cabinet directory,
    // then its folders; each says which of those it is.
    std::vector<CUnreadableDirectory> m_unreadable;
    // The folders the scan found and did not read, in scan order (each
    // cabinet's in byte order of their names).
    std::vector<CPassedOverFolder> m_passedOver;
    // How many message files the listings named, filtered or not (of a
    // stopped scan, those listed until then).
    std::size_t m_nMessageFiles = 0;
    // The most threads that read files at once; 1 for the calling thread
    // alone.
    unsigned m_nThreads = 1;
    // The pump asked for a stop: the entries hold only the files read so far.
    bool m_bStopped = false;
    // The search text as the scan leaves it for the settings: in capitals
    // once it was compared with a message text, as given before that.
    std::string m_strSearch;
};

// ScanMailStore: appends an entry per kept message to entries, in the order
// archive (when switched on), In-Basket, Out-Basket, File Cabinet folders; each
// entry keeps the folder it lies in. Within a directory, names come in byte
// order: with an observer the files are read and taken in so; without one they
// are read as the system lists them, from the first names listed on, and each
// directory's entries and skipped files are put in byte order once its last
// file is in. The store is laid out as StoreLayout.h says: ".plx" and the
// store's folder names match without regard to case; names starting with "."
// are hidden and never read. A hidden folder of the cabinet, and a store folder
// that is a link looping back or leading to a directory read already, is passed
// over and named in the report. Never stops at a bad file: it is skipped and
// recorded in the report. Each directory is listed when its turn comes, so that
// the first files are read while later directories are still unlisted: the pump
// is told, after each file taken in, how many files are done (ScanProgress),
// and once, as soon as the last directory is listed, how many there are in
// all (ScanListed): a total known only then, which never changes after.
// With several threads, the directories after the first ones are listed ahead
// on a thread of their own, and the files are read and tested on worker
// threads, a bounded window of them at a time, and taken in strictly in scan
// order, so that the entries, the report and the observer's calls (all made on
// the calling thread) are those of a scan on one thread. The pump runs on the
// calling thread between files and while it waits for one; when it reports a
// stop asked for, the scan ends there with what it took in so far, its threads
// stopped and joined, and says so in the report.
[[nodiscard]] CScanReport ScanMailStore(const CScanSettings& settings, CEntryList& entries,
                                        IPump& pump, IScanObserver* observer = nullptr);
