#include "ExportCommand.h"

#include <filesystem>
#include <iostream>

int main(int argc, char** argv) {
    std::error_code error;
    const std::filesystem::path workingDir = std::filesystem::current_path(error);
    if (error) {
        std::cerr << "quorvine-export: no working directory: " << error.message() << "\n";
        return EXPORT_USAGE;
    }
    return RunExportCommand({argv + 1, argv + argc}, workingDir.string(), std::cout, std::cerr);
}
