// SPDX-License-Identifier: GPL-3.0-or-later
#include "OutputMode.h"

#include <fstream>
#include <string>

namespace {

constexpr mode_t FILE_MODE = 0644;
constexpr mode_t DIRECTORY_MODE = 0777;

// The process's umask, as the system tells it without changing it (setting
// it to ask, as umask() does, would give the files other threads make
// meanwhile the wrong mode); when it cannot be told, the strictest.
mode_t ReadUmask() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("Umask:", 0) == 0)
            return static_cast<mode_t>(std::stoul(line.substr(6), nullptr, 8)) & ANY_MODE;
    }
    return 077;
}

mode_t Umask() {
    static const mode_t umask = ReadUmask();
    return umask;
}

} // namespace

mode_t ExportedFileMode(mode_t held) {
    return FILE_MODE & ~Umask() & held;
}

mode_t ExportedDirectoryMode(mode_t held) {
    return DIRECTORY_MODE & ~Umask() & held;
}
