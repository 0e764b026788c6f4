#pragma once

#include <string>

// The three directories of Options > Configure Directories, each as the
// settings file holds it. They are read, shown and saved together.
struct CDirectorySettings {
    std::string compuserveDir;
    std::string fileCabinetDir;
    std::string archiveDir;

    bool operator==(const CDirectorySettings&) const = default;
};
