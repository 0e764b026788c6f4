#include "ExportCommand.h"

#include "ProfileFile.h"
#include "ScanLines.h"
#include "ScanOptions.h"
#include "StoredSettings.h"

namespace {

constexpr const char* USAGE =
    "usage: quorvine-export scan [--cabinet DIR] [--archive DIR] [--include-archives]\n"
    "                            [--since M/D/Y] [--search TEXT]\n"
    "\n"
    "Reads every message file of the mail store as Quorvine does, with the settings\n"
    "of QUORVINE.INI in the working directory, and prints one tab-separated line per\n"
    "file in scan order:\n"
    "  OK        path, date and time, sender, first recipient, subject\n"
    "  SKIP      path, why the file cannot be read\n"
    "  FILTERED  path, \"date\" (before the earliest date) or \"search\"\n"
    "Exits with 0 when every file was read, 1 when some were skipped.\n";

int RunScan(const std::vector<std::string>& options, const std::string& workingDir,
            std::ostream& out) {
    const CProfileFile profile(FormSettingsPath(workingDir));
    CScanSettings settings =
        MakeScanSettings(ReadStoredSettings(profile), ParseScanOptions(options));
    CEntryList entries;
    CNoPump pump;
    CScanLinePrinter printer(out);
    const CScanReport report = ScanMailStore(settings, entries, pump, &printer);
    out.flush();
    return report.skipped.empty() ? EXPORT_OK : EXPORT_FILES_SKIPPED;
}

} // namespace

int RunExportCommand(const std::vector<std::string>& arguments, const std::string& workingDir,
                     std::ostream& out, std::ostream& err) {
    if (arguments.size() == 1 && (arguments[0] == "--help" || arguments[0] == "-h")) {
        out << USAGE;
        return EXPORT_OK;
    }
    if (arguments.empty() || arguments[0] != "scan") {
        err << "quorvine-export: "
            << (arguments.empty() ? "no command given" : "unknown command \"" + arguments[0] + "\"")
            << "\n"
            << USAGE;
        return EXPORT_USAGE;
    }
    try {
        return RunScan({arguments.begin() + 1, arguments.end()}, workingDir, out);
    } catch (const CUsageError& error) {
        err << "quorvine-export: " << error.what() << "\n" << USAGE;
        return EXPORT_USAGE;
    }
}
