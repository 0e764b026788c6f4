#include "ExportCommand.h"

#include <filesystem>
#include <iostream>
#include <unistd.h>

int main(int argc, char** argv) {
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
