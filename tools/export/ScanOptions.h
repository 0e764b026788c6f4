// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Scan.h"
#include "StoredSettings.h"

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

// The options every command of quorvine-export takes: each one given
// overrides what the settings file says.
struct CScanOptions {
    std::optional<std::string> m_cabinetDir; // --cabinet DIR
    std::optional<std::string> m_archiveDir; // --archive DIR
    bool m_bIncludeArchives = false;         // --include-archives
    std::optional<std::string> m_since;      // --since M/D/Y
    std::optional<std::string> m_search;     // --search TEXT, in UTF-8
    bool m_bAll = false;                     // --all: the whole store, no filter
};

// A command line that cannot be understood; the text says why.
class CUsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// When arguments[i] is one of the store options, takes it (and its value,
// moving i past it) into options and answers true; any other argument is
// left alone. Throws CUsageError when the option lacks its value.
[[nodiscard]] bool TakeScanOption(const std::vector<std::string>& arguments, std::size_t& i,
                                  CScanOptions& options);

// Reads arguments that are all store options. Throws CUsageError for an
// unknown option or one that lacks its value.
[[nodiscard]] CScanOptions ParseScanOptions(const std::vector<std::string>& arguments);

// The settings the program would scan with (the stored ones, an empty search
// and the archive switch off), with the options laid over them; with --all
// the whole store (WholeStoreSettings), whatever the stored ones say. The
// search text is turned into the message files' character set. Throws
// CUsageError for a --since date that the earliest-date dialog would
// refuse (a dash date is taken as the dialog takes it, rewritten with
// slashes), and for --all beside a filter option.
[[nodiscard]] CScanSettings MakeScanSettings(const CStoredSettings& stored,
                                             const CScanOptions& options);
