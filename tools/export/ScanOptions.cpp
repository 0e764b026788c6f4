#include "ScanOptions.h"

#include "Win1252.h"

CScanOptions ParseScanOptions(const std::vector<std::string>& arguments) {
    CScanOptions options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& option = arguments[i];
        if (option == "--include-archives") {
            options.includeArchives = true;
            continue;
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
            throw CUsageError("unknown option \"" + option + "\"");
        if (i + 1 == arguments.size())
            throw CUsageError("the option " + option + " needs a value");
        *value = arguments[++i];
    }
    return options;
}

CScanSettings MakeScanSettings(const CStoredSettings& stored, const CScanOptions& options) {
    CScanSettings settings;
    settings.fileCabinetDir = options.cabinetDir.value_or(stored.fileCabinetDir);
    settings.archiveDir = options.archiveDir.value_or(stored.archiveDir);
    settings.includeArchives = options.includeArchives;
    settings.earliestDate = options.since.value_or(stored.earliestDate);
    if (options.search)
        settings.search = Utf8ToWin1252(*options.search);
    return settings;
}
