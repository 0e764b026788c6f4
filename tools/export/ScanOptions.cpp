#include "ScanOptions.h"

#include "EarliestDateCheck.h"
#include "Win1252.h"

bool TakeScanOption(const std::vector<std::string>& arguments, std::size_t& i,
                    CScanOptions& options) {
    const std::string& option = arguments[i];
    if (option == "--include-archives") {
        options.includeArchives = true;
        return true;
    }
    std::optional<std::string>* value = nullptr;
    if (option == "--cabinet")
        value = &options.cabinetDir;
    else if (option == "--archive")
        value = &options.archiveDir;
    else if (option == "--since")
        value = &options.since;
    else if (option == "--search")
        value = &options.search;
    else
        return false;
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

CScanSettings MakeScanSettings(const CStoredSettings& stored, const CScanOptions& options) {
    CScanSettings settings;
    settings.fileCabinetDir = options.cabinetDir.value_or(stored.fileCabinetDir);
    settings.archiveDir = options.archiveDir.value_or(stored.archiveDir);
    settings.includeArchives = options.includeArchives;
    settings.earliestDate = stored.earliestDate;
    if (options.since) {
        const auto date = AcceptedEarliestDate(*options.since);
        if (!date)
            throw CUsageError("--since \"" + *options.since +
                              "\" is not a date: give month/day/year, such as 8/15/95");
        settings.earliestDate = *date;
    }
    if (options.search)
        settings.search = Utf8ToWin1252(*options.search);
    return settings;
}
