// SPDX-License-Identifier: GPL-3.0-or-later
#include "ScanOptions.h"

#include "EarliestDateCheck.h"
#include "ExportPlan.h"
#include "Win1252.h"

// Turns command line arguments into scan settings in two steps. TakeScanOption sorts one argument
// at a time into CScanOptions without judging its value, and ParseScanOptions repeats that until
// the list ends. MakeScanSettings then lays the result over the stored settings and checks the
// values there. An option given twice keeps its last value.
bool TakeScanOption(const std::vector<std::string>& arguments, std::size_t& i,
                    CScanOptions& options) {
    const std::string& option = arguments[i];
    if (option == "--include-archives") {
        options.m_bIncludeArchives = true;
        return true;
    }
    if (option == "--all") {
        options.m_bAll = true;
        return true;
    }
    // Points at the field the option fills, so that the missing value check and the assignment
    // stand once for all four options.
    std::optional<std::string>* value = nullptr;
    if (option == "--cabinet")
        value = &options.m_cabinetDir;
    else if (option == "--archive")
        value = &options.m_archiveDir;
    else if (option == "--since")
        value = &options.m_since;
    else if (option == "--search")
        value = &options.m_search;
    else
        return false;
    // Whatever follows is taken as the value, even if it looks like an option: "--search --all"
    // searches for "--all". The index ends on the value, so the caller's own step moves to the
    // next option.
    if (i + 1 == arguments.size())
        throw CUsageError("the option " + option + " needs a value");
    *value = arguments[++i];
    return true;
}

CScanOptions ParseScanOptions(const std::vector<std::string>& arguments) {
    CScanOptions options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        if (!TakeScanOption(arguments, i, options))
            throw CUsageError("unknown option \"" + arguments[i] + "\"");
    }
    return options;
}

namespace {

// --all beside an option that filters what it would take whole.
void CheckAll(const CScanOptions& options) {
    // Only the first clash in this order is named. The directory options do not clash, as they say
    // where the store is and filter nothing.
    const char* clash = options.m_bIncludeArchives ? "--include-archives"
                        : options.m_since          ? "--since"
                        : options.m_search         ? "--search"
                                                   : nullptr;
    if (clash != nullptr)
        throw CUsageError(std::string("--all takes every message; it cannot go with ") + clash);
}

} // namespace

CScanSettings MakeScanSettings(const CStoredSettings& stored, const CScanOptions& options) {
    CScanSettings settings;
    // An option given with an empty value still overrides the stored directory, since value_or
    // looks only at whether it was given.
    settings.m_strFileCabinetDir = options.m_cabinetDir.value_or(stored.m_strFileCabinetDir);
    settings.m_strArchiveDir = options.m_archiveDir.value_or(stored.m_strArchiveDir);
    settings.m_bIncludeArchives = options.m_bIncludeArchives;
    settings.m_strEarliestDate = stored.m_strEarliestDate;
    if (options.m_since) {
        const auto date = AcceptedEarliestDate(*options.m_since);
        if (!date)
            throw CUsageError("--since \"" + *options.m_since +
                              "\" is not a date: give month/day/year, such as 8/15/95");
        settings.m_strEarliestDate = *date;
    }
    if (options.m_search)
        settings.m_strSearch = Utf8ToWin1252(*options.m_search);
    // Comes last, so a bad --since date is reported before its clash with --all.
    if (options.m_bAll) {
        CheckAll(options);
        return WholeStoreSettings(settings);
    }
    return settings;
}
