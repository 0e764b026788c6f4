// SPDX-License-Identifier: GPL-3.0-or-later
#include "ExportCommand.h"

#include "CommandLine.h"
#include "CorrespondentTree.h"
#include "EarliestDateCheck.h"
#include "ExportRun.h"
#include "HelpTexts.h"
#include "ImapPassword.h"
#include "LeftOutText.h"
#include "ListPrinter.h"
#include "ProfileFile.h"
#include "ScanLines.h"
#include "ScanThreads.h"
#include "ShowText.h"
#include "StoredSettings.h"
#include "TerminalReport.h"
#include "UploadCommand.h"
#include "Utf8Text.h"

#include <optional>

namespace {

// Carries out one quorvine-export command and returns its exit status. RunExportCommand parses the
// arguments, finds the command's row in COMMANDS, checks the switches against that row and calls
// the row's function with a CRun. The functions that read the store get their settings from
// SettingsOf, write results to m_out and put warnings and failures on m_err. A wrong command line
// travels as CUsageError up to RunExportCommand, which prints it with a hint at the help. CRun
// holds references, so it must not outlive the call it is made for.
struct CRun {
    const CCommandLine& m_line;
    const std::string& m_strWorkingDir;
    std::ostream& m_out;
    std::ostream& m_err;
    bool m_bProgress;
};

// The store as a command reads it.
struct CStore {
    CEntryList m_entries;
    CScanReport m_report;
};

// The settings of the run; an earliest date after today, which leaves out
// every message, is warned of.
CScanSettings SettingsOf(const CRun& run) {
    const CProfileFile profile(FormSettingsPath(run.m_strWorkingDir));
    CScanSettings settings = MakeScanSettings(ReadStoredSettings(profile), run.m_line.m_store);
    // This only warns: the settings are returned unchanged and the run goes on.
    if (const auto year = FutureEarliestYear(settings.m_strEarliestDate, LocalToday())) {
        run.m_err << "quorvine-export: warning: the earliest date "
                  << VisibleText(settings.m_strEarliestDate) << " is in " << *year
                  << ", after today (two-digit years 0 to 69 are 2000 to 2069, 70 to 99 are "
                     "1970 to 1999): every message is left out\n";
    }
    return settings;
}

// Names every directory the scan could not list; false when the File
// Cabinet directory is one of them, which leaves nothing to read.
bool NameUnreadable(const CScanReport& report, std::ostream& err) {
    // The loop does not stop at the File Cabinet directory, so the other unreadable directories
    // are named too. Once false, rootRead stays false.
    bool rootRead = true;
    for (const CUnreadableDirectory& directory : UnreadableInNamedOrder(report.m_unreadable)) {
        err << UnreadableLine(directory);
        rootRead = rootRead && directory.m_kind != EStoreDirectoryKind::FileCabinet;
    }
    return rootRead;
}

// Gives nothing when the File Cabinet directory could not be listed. Any other unreadable
// directory still gives a store, and StatusOf then turns its entry in the report into
// EXPORT_FILES_SKIPPED.
std::optional<CStore> ReadStore(const CRun& run, IScanObserver* observer = nullptr) {
    const CScanSettings settings = SettingsOf(run);
    CStore store;
    CNoPump pump;
    store.m_report = ScanMailStore(settings, store.m_entries, pump, observer);
    if (!NameUnreadable(store.m_report, run.m_err))
        return std::nullopt;
    return store;
}

// A single unreadable directory is enough for EXPORT_FILES_SKIPPED, even when no file was skipped.
int StatusOf(const CStore& store, std::size_t skipped) {
    return store.m_report.m_unreadable.empty() && skipped == 0 ? EXPORT_OK : EXPORT_FILES_SKIPPED;
}

// The printer is the scan's observer, so it is told of the store while ReadStore is still at work.
// For a store that cannot be read, Discard has to come before Flush.
int RunScan(const CRun& run) {
    CScanLinePrinter printer(run.m_out);
    const auto store = ReadStore(run, &printer);
    if (!store)
        printer.Discard();
    printer.Flush();
    run.m_out.flush();
    return store ? StatusOf(*store, store->m_report.m_skipped.size()) : EXPORT_FAILED;
}

int RunList(const CRun& run) {
    const auto store = ReadStore(run);
    if (!store)
        return EXPORT_FAILED;
    // Skipped files are named on the error stream, which keeps them out of the JSON or text on the
    // output.
    for (const CSkippedFile& skipped : store->m_report.m_skipped)
        run.m_err << "quorvine-export: " << VisibleText(skipped.m_strPath) << ": "
                  << VisibleText(skipped.m_strReason) << "; not listed\n";
    // The lines of messages point at CMessageEntry objects, so the store has to live until the
    // lines are printed.
    const std::vector<CTreeLine> lines = BuildOpenTree(store->m_entries);
    if (run.m_line.m_bJson)
        PrintTreeJson(lines, run.m_out);
    else
        PrintTreeText(lines, run.m_out);
    run.m_out.flush();
    return StatusOf(*store, store->m_report.m_skipped.size());
}

int RunShow(const CRun& run) {
    // front() relies on CheckArguments, which lets "show" through only with exactly one operand.
    // The same holds for RunExport and RunImap.
    const std::string& path = run.m_line.m_operands.front();
    std::string text;
    std::string failure;
    if (!ShowMessageFile(path, text, failure)) {
        run.m_err << "quorvine-export: " << VisibleText(failure) << "\n";
        // A message file that cannot be shown gives EXPORT_FILES_SKIPPED, not the EXPORT_FAILED of
        // an unreadable store.
        return EXPORT_FILES_SKIPPED;
    }
    run.m_out << text;
    run.m_out.flush();
    return EXPORT_OK;
}

// What matches no name becomes Eml. Of the commands that use RunExport only "eml" gets that far; a
// new one needs its own branch here.
EExportFormat FormatOf(const CCommandLine& line) {
    if (line.m_strCommand == "mbox")
        return line.m_bPerFolder ? EExportFormat::MboxPerFolder : EExportFormat::Mbox;
    if (line.m_strCommand == "maildir")
        return EExportFormat::Maildir;
    if (line.m_strCommand == "thunderbird")
        return EExportFormat::Thunderbird;
    return EExportFormat::Eml;
}

// What a run left that it should not have, a line each.
void TellLeft(const CRun& run, const CExportResult& result) {
    for (const std::string& left : result.m_left)
        run.m_err << "quorvine-export: " << VisibleText(left) << "\n";
}

// The last line of a run that did not finish: what it left of the output.
int TellTakenBack(const CRun& run, const CExportResult& result, const std::string& output) {
    // The leftovers come first, because the line after them speaks of "what is named above".
    TellLeft(run, result);
    run.m_err << "quorvine-export: nothing exported: " << VisibleText(output)
              << " is left as it was before"
              << (result.m_left.empty() ? "" : ", but for what is named above") << "\n";
    return EXPORT_FAILED;
}

int RunExport(const CRun& run) {
    const std::string& output = run.m_line.m_operands.front();
    const CExportPlan plan{FormatOf(run.m_line), output, SettingsOf(run), run.m_line.m_bForce};
    // "-" stands for standard output, which can take one mbox but not a directory of them.
    if (plan.m_format == EExportFormat::MboxPerFolder && output == "-")
        throw CUsageError("mbox --per-folder writes a directory, not standard output");
    CTerminalReport report(run.m_err, run.m_bProgress);
    // The leading "::" picks the function of the global namespace that takes a plan and a report.
    // Inside this namespace the plain name finds the function being defined here.
    const CExportResult result = ::RunExport(plan, report);
    // Each way the export can end has its own exit. Failed and Cancelled end the progress report
    // before they print and both go through TellTakenBack; only Exported goes on to the summary
    // below.
    switch (result.m_end) {
    case EExportEnd::Refused:
        run.m_err << "quorvine-export: " << VisibleText(result.m_strFailure) << "\n";
        return EXPORT_FAILED;
    case EExportEnd::StoreUnreadable:
        TellLeft(run, result);
        return EXPORT_FAILED;
    case EExportEnd::Failed:
        report.End();
        run.m_err << "quorvine-export: " << VisibleText(result.m_strFailure) << "\n";
        return TellTakenBack(run, result, output);
    case EExportEnd::Cancelled:
        report.End();
        return TellTakenBack(run, result, output);
    case EExportEnd::Exported:
        break;
    }
    report.End();
    TellLeft(run, result);
    // The line grows by parts, as in "12 exported, 1 skipped, 2 folders passed over", and
    // LeftOutText adds the end.
    run.m_err << "quorvine-export: " << result.m_nExported << " exported, " << result.m_nSkipped
              << " skipped";
    // Only a store with such folders makes the line longer.
    if (result.m_nPassedOver > 0)
        run.m_err << ", " << result.m_nPassedOver
                  << (result.m_nPassedOver == 1 ? " folder" : " folders") << " passed over";
    run.m_err << LeftOutText(result.m_leftOut, plan.m_settings) << "\n";
    // Folders passed over and messages the filters left out do not change the status; only
    // unreadable directories and skipped files do.
    return result.m_nUnreadable == 0 && result.m_nSkipped == 0 ? EXPORT_OK : EXPORT_FILES_SKIPPED;
}

int RunImap(const CRun& run) {
    std::string failure;
    std::optional<CImapAccount> account = ParseImapUrl(run.m_line.m_operands.front(), failure);
    // A malformed account counts as a wrong command line, so it ends as a usage error and not as a
    // failed connection.
    if (!account)
        throw CUsageError(failure);
    account->m_strCaFile = run.m_line.m_strCaFile;
    // The address built from the parsed account takes the place of the output path.
    const CExportPlan plan{EExportFormat::Eml, ImapUrlOf(*account), SettingsOf(run), false};
    // Asked for only after the account has been parsed and the settings read, so a mistyped
    // address fails before any password is wanted.
    const std::optional<std::string> password = ReadImapPassword(
        run.m_line.m_strPasswordFile,
        "Password of " + account->m_strUser + " at " + account->m_strHost + ": ", failure);
    if (!password) {
        run.m_err << "quorvine-export: " << VisibleText(failure) << "\n";
        return EXPORT_NOT_CONNECTED;
    }
    return RunUpload(plan, *account, *password, run.m_err, run.m_bProgress);
}

// One row of the command table. The rows are filled by position, so a field added or moved here
// has to be matched in each row of COMMANDS.
struct CCommand {
    const char* m_pName;
    int (*run)(const CRun&);
    // CheckArguments demands exactly this number, and its message for a missing operand is worded
    // for one.
    std::size_t m_nOperands; // how many the command takes: 0 or 1
    bool m_bJson;            // takes --json
    bool m_bForce;           // takes --force
    bool m_bPerFolder;       // takes --per-folder
    bool m_bScans;           // reads the store
    bool m_bAccount;         // takes --password-file and --ca-file
};

// The table decides which switches pass: "mbox" takes --force and --per-folder, for example, while
// "maildir" takes --force alone.
constexpr CCommand COMMANDS[] = {
    {"scan", RunScan, 0, false, false, false, true, false},
    {"list", RunList, 0, true, false, false, true, false},
    {"show", RunShow, 1, false, false, false, false, false},
    {"mbox", RunExport, 1, false, true, true, true, false},
    {"maildir", RunExport, 1, false, true, false, true, false},
    {"eml", RunExport, 1, false, true, false, true, false},
    {"thunderbird", RunExport, 1, false, true, false, true, false},
    {"imap", RunImap, 1, false, false, false, true, true},
};

// A value of QUORVINE_SCAN_THREADS that is no number of threads is passed
// over, and said so once.
void CheckScanThreadsVariable(std::ostream& err) {
    const std::optional<std::string_view> text = ScanThreadsVariable();
    // An unset variable is passed over in silence; only a value that does not parse is reported.
    if (text && !ParseScanThreads(*text))
        err << "quorvine-export: " << SCAN_THREADS_VARIABLE << "=\"" << VisibleText(*text)
            << "\" is not a number from 1 to " << MAX_SCAN_THREADS
            << "; the threads are chosen as without it\n";
}

// The name must match exactly. The pointer leads into the constant table and stays valid for the
// whole run; null means there is no such command.
const CCommand* FindCommand(const std::string& name) {
    for (const CCommand& command : COMMANDS) {
        if (name == command.m_pName)
            return &command;
    }
    return nullptr;
}

void CheckArguments(const CCommand& command, const CCommandLine& line) {
    const std::string name = command.m_pName;
    if (line.m_bJson && !command.m_bJson)
        throw CUsageError("the option --json is not one of " + name + "'s");
    if (line.m_bForce && !command.m_bForce)
        throw CUsageError("the option --force is not one of " + name + "'s");
    if (line.m_bPerFolder && !command.m_bPerFolder)
        throw CUsageError("the option --per-folder is not one of " + name + "'s");
    // These two options hold text and not a flag, so text that is not empty means the option was
    // given.
    if (!line.m_strPasswordFile.empty() && !command.m_bAccount)
        throw CUsageError("the option --password-file is not one of " + name + "'s");
    if (!line.m_strCaFile.empty() && !command.m_bAccount)
        throw CUsageError("the option --ca-file is not one of " + name + "'s");
    // The index m_nOperands is that of the first operand too many. "eml out extra" has two where
    // one is allowed, and operand 1, "extra", is named.
    if (line.m_operands.size() > command.m_nOperands)
        throw CUsageError("unexpected argument \"" + line.m_operands[command.m_nOperands] + "\"");
    if (line.m_operands.size() < command.m_nOperands)
        throw CUsageError(name + " needs " +
                          (name == "show"   ? "a message file"
                           : name == "imap" ? "an account (imaps://USER@HOST)"
                                            : "an output") +
                          " to work on");
}

// With a command the hint reads "quorvine-export imap --help"; with an empty one the name is left
// out and the hint leads to the general help.
int Usage(std::ostream& err, const std::string& what, const std::string& command) {
    err << "quorvine-export: " << VisibleText(what) << "\n"
        << "Try \"quorvine-export " << (command.empty() ? "" : command + " ") << "--help\".\n";
    return EXPORT_USAGE;
}

} // namespace

int RunExportCommand(const std::vector<std::string>& arguments, const std::string& workingDir,
                     std::ostream& out, std::ostream& err, bool progress) {
    // Declared outside the try block because the command's CRun refers to it later.
    CCommandLine line;
    try {
        line = ParseCommandLine(arguments);
    } catch (const CUsageError& error) {
        return Usage(err, error.what(), "");
    }
    // Looked at before the command, so --version is answered even beside an unknown command.
    if (line.m_bVersion) {
        out << VersionText();
        return EXPORT_OK;
    }
    if (line.m_strCommand.empty()) {
        if (!line.m_bHelp)
            return Usage(err, "no command given", "");
        out << ProgramHelp();
        return EXPORT_OK;
    }
    const CCommand* command = FindCommand(line.m_strCommand);
    if (command == nullptr)
        return Usage(err, "unknown command \"" + line.m_strCommand + "\"", "");
    // Help comes before CheckArguments, so "mbox --help" works without an output.
    if (line.m_bHelp) {
        out << CommandHelp(command->m_pName);
        return EXPORT_OK;
    }
    try {
        CheckArguments(*command, line);
        // "show" reads a single file and does not scan, so it gets no warning about the threads
        // variable.
        if (command->m_bScans)
            CheckScanThreadsVariable(err);
        // The call stays inside the try block because RunExport and RunImap throw CUsageError
        // themselves, for faults that the table cannot express.
        return command->run({line, workingDir, out, err, progress});
    } catch (const CUsageError& error) {
        return Usage(err, error.what(), command->m_pName);
    }
}
