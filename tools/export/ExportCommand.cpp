#include "ExportCommand.h"

#include "CommandLine.h"
#include "CorrespondentTree.h"
#include "ExportFormat.h"
#include "ExportRun.h"
#include "HelpTexts.h"
#include "ListPrinter.h"
#include "MessageWriter.h"
#include "OutputTarget.h"
#include "ProfileFile.h"
#include "ScanLines.h"
#include "ShowText.h"
#include "StoreDirectories.h"
#include "StoredSettings.h"
#include "TerminalReport.h"
#include "Utf8Text.h"

#include <memory>
#include <optional>

namespace {

struct CRun {
    const CCommandLine& line;
    const std::string& workingDir;
    std::ostream& out;
    std::ostream& err;
    bool progress;
};

// The store as a command reads it.
struct CStore {
    CEntryList entries;
    CScanReport report;
    bool directoriesRead = true; // every directory could be listed
};

CScanSettings SettingsOf(const CRun& run) {
    const CProfileFile profile(FormSettingsPath(run.workingDir));
    return MakeScanSettings(ReadStoredSettings(profile), run.line.store);
}

// Names every directory that cannot be listed; false when the File Cabinet
// directory is one of them, which leaves nothing to read.
bool CheckDirectories(const CScanSettings& settings, std::ostream& err, bool& allRead) {
    bool rootRead = true;
    for (const CDirectoryProblem& problem : FindDirectoryProblems(settings)) {
        err << "quorvine-export: cannot list the " << (problem.isRoot ? "File Cabinet " : "")
            << "directory " << VisibleText(problem.path.empty() ? std::string(".") : problem.path)
            << ": " << problem.reason << "\n";
        allRead = false;
        rootRead = rootRead && !problem.isRoot;
    }
    return rootRead;
}

std::optional<CStore> ReadStore(const CRun& run, IScanObserver* observer = nullptr) {
    CScanSettings settings = SettingsOf(run);
    CStore store;
    if (!CheckDirectories(settings, run.err, store.directoriesRead))
        return std::nullopt;
    CNoPump pump;
    store.report = ScanMailStore(settings, store.entries, pump, observer);
    return store;
}

int StatusOf(const CStore& store, std::size_t skipped) {
    return store.directoriesRead && skipped == 0 ? EXPORT_OK : EXPORT_FILES_SKIPPED;
}

int RunScan(const CRun& run) {
    CScanLinePrinter printer(run.out);
    const auto store = ReadStore(run, &printer);
    run.out.flush();
    return store ? StatusOf(*store, store->report.skipped.size()) : EXPORT_FAILED;
}

int RunList(const CRun& run) {
    const auto store = ReadStore(run);
    if (!store)
        return EXPORT_FAILED;
    for (const CSkippedFile& skipped : store->report.skipped)
        run.err << "quorvine-export: " << VisibleText(skipped.path) << ": "
                << VisibleText(skipped.reason) << "; not listed\n";
    const std::vector<CTreeLine> lines = BuildOpenTree(store->entries);
    if (run.line.json)
        PrintTreeJson(lines, run.out);
    else
        PrintTreeText(lines, run.out);
    run.out.flush();
    return StatusOf(*store, store->report.skipped.size());
}

int RunShow(const CRun& run) {
    const std::string& path = run.line.operands.front();
    std::string text;
    std::string failure;
    if (!ShowMessageFile(path, text, failure)) {
        run.err << "quorvine-export: " << VisibleText(failure) << "\n";
        return EXPORT_FILES_SKIPPED;
    }
    run.out << text;
    run.out.flush();
    return EXPORT_OK;
}

CExportFormat FormatOf(const CCommandLine& line) {
    if (line.command == "mbox")
        return line.perFolder ? CExportFormat::MboxPerFolder : CExportFormat::Mbox;
    if (line.command == "maildir")
        return CExportFormat::Maildir;
    if (line.command == "thunderbird")
        return CExportFormat::Thunderbird;
    return CExportFormat::Eml;
}

int RunExport(const CRun& run) {
    // The output is looked at before the store is read: a refusal costs
    // nothing.
    const std::string& output = run.line.operands.front();
    CScanSettings settings = SettingsOf(run);
    const CExportFormat format = FormatOf(run.line);
    if (!WritesOneFile(format) || output != "-")
        CheckOutsideStore(output, settings);
    if (format == CExportFormat::MboxPerFolder && output == "-")
        throw CUsageError("mbox --per-folder writes a directory, not standard output");
    const COutputTarget target = CheckOutput(format, output, run.line.force);
    bool allRead = true;
    if (!CheckDirectories(settings, run.err, allRead))
        return EXPORT_FAILED;
    if (!target.note.empty())
        run.err << "quorvine-export: " << VisibleText(target.note) << ": writing there\n";
    const auto writer = MakeMessageWriter(format, target, settings);
    CTerminalReport report(run.err, run.progress);
    const CExportCounts counts = ExportStore(settings, *writer, report);
    report.End();
    run.err << "quorvine-export: " << counts.exported << " exported, " << counts.skipped
            << " skipped\n";
    return allRead && counts.skipped == 0 ? EXPORT_OK : EXPORT_FILES_SKIPPED;
}

struct CCommand {
    const char* name;
    int (*run)(const CRun&);
    std::size_t operands; // how many the command takes: 0 or 1
    bool json;            // takes --json
    bool force;           // takes --force
    bool perFolder;       // takes --per-folder
};

constexpr CCommand kCommands[] = {
    {"scan", RunScan, 0, false, false, false},         {"list", RunList, 0, true, false, false},
    {"show", RunShow, 1, false, false, false},         {"mbox", RunExport, 1, false, true, true},
    {"maildir", RunExport, 1, false, true, false},     {"eml", RunExport, 1, false, true, false},
    {"thunderbird", RunExport, 1, false, true, false},
};

const CCommand* FindCommand(const std::string& name) {
    for (const CCommand& command : kCommands) {
        if (name == command.name)
            return &command;
    }
    return nullptr;
}

void CheckArguments(const CCommand& command, const CCommandLine& line) {
    const std::string name = command.name;
    if (line.json && !command.json)
        throw CUsageError("the option --json is not one of " + name + "'s");
    if (line.force && !command.force)
        throw CUsageError("the option --force is not one of " + name + "'s");
    if (line.perFolder && !command.perFolder)
        throw CUsageError("the option --per-folder is not one of " + name + "'s");
    if (line.operands.size() > command.operands)
        throw CUsageError("unexpected argument \"" + line.operands[command.operands] + "\"");
    if (line.operands.size() < command.operands)
        throw CUsageError(name + " needs " + (name == "show" ? "a message file" : "an output") +
                          " to work on");
}

int Usage(std::ostream& err, const std::string& what, const std::string& command) {
    err << "quorvine-export: " << VisibleText(what) << "\n"
        << "Try \"quorvine-export " << (command.empty() ? "" : command + " ") << "--help\".\n";
    return EXPORT_USAGE;
}

} // namespace

int RunExportCommand(const std::vector<std::string>& arguments, const std::string& workingDir,
                     std::ostream& out, std::ostream& err, bool progress) {
    CCommandLine line;
    try {
        line = ParseCommandLine(arguments);
    } catch (const CUsageError& error) {
        return Usage(err, error.what(), "");
    }
    if (line.version) {
        out << VersionText();
        return EXPORT_OK;
    }
    if (line.command.empty()) {
        if (!line.help)
            return Usage(err, "no command given", "");
        out << ProgramHelp();
        return EXPORT_OK;
    }
    const CCommand* command = FindCommand(line.command);
    if (command == nullptr)
        return Usage(err, "unknown command \"" + line.command + "\"", "");
    if (line.help) {
        out << CommandHelp(command->name);
        return EXPORT_OK;
    }
    try {
        CheckArguments(*command, line);
        return command->run({line, workingDir, out, err, progress});
    } catch (const CUsageError& error) {
        return Usage(err, error.what(), command->name);
    } catch (const CExportError& error) {
        err << "quorvine-export: " << VisibleText(error.what()) << "\n";
        return EXPORT_FAILED;
    }
}
