// SPDX-License-Identifier: GPL-3.0-or-later
#include "ExportCommand.h"

#include <csignal>
#include <filesystem>
#include <iostream>
#include <unistd.h>

int main(int argc, char** argv) {
    // A write past the file size limit then fails with "File too large",
    // which the export reports, instead of ending the program by a signal
    // that leaves its temporary file behind.
    std::signal(SIGXFSZ, SIG_IGN);
    std::error_code error;
    const std::filesystem::path workingDir = std::filesystem::current_path(error);
    if (error) {
        std::cerr << "quorvine-export: no working directory: " << error.message() << "\n";
        return EXPORT_FAILED;
    }
    // A progress line only helps someone watching a terminal.
    const bool progress = ::isatty(STDERR_FILENO) == 1;
    return RunExportCommand({argv + 1, argv + argc}, workingDir.string(), std::cout, std::cerr,
                            progress);
}
