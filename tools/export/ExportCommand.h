#pragma once

#include <ostream>
#include <string>
#include <vector>

// Exit codes of quorvine-export.
enum ExportExit : int {
    EXPORT_OK = 0,            // every message file was read
    EXPORT_FILES_SKIPPED = 1, // some could not be read and were skipped
    EXPORT_USAGE = 2,         // the command line was not understood
};

// Runs quorvine-export with the arguments after the program's name. The
// settings file is QUORVINE.INI in workingDir. Lines go to out, complaints
// and the usage to err.
[[nodiscard]] int RunExportCommand(const std::vector<std::string>& arguments,
                                   const std::string& workingDir, std::ostream& out,
                                   std::ostream& err);
