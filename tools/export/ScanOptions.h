#pragma once

#include "Scan.h"
#include "StoredSettings.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

// The options of "quorvine-export scan": each one given overrides what the
// settings file says.
struct CScanOptions {
    std::optional<std::string> cabinetDir; // --cabinet DIR
    std::optional<std::string> archiveDir; // --archive DIR
    bool includeArchives = false;          // --include-archives
    std::optional<std::string> since;      // --since M/D/Y
    std::optional<std::string> search;     // --search TEXT, in UTF-8
};

// A command line that cannot be understood; the text says why.
class CUsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads the options that follow the command name. Throws CUsageError for an
// unknown option or one that lacks its value.
[[nodiscard]] CScanOptions ParseScanOptions(const std::vector<std::string>& arguments);

// The settings the program would scan with (the stored ones, an empty search
// and the archive switch off), with the options laid over them. The search
// text is turned into the message files' character set.
[[nodiscard]] CScanSettings MakeScanSettings(const CStoredSettings& stored,
                                             const CScanOptions& options);
