// SPDX-License-Identifier: GPL-3.0-or-later
#include "ReadAccount.h"

#include <cstdio>

// Runs the reading script through the shell and collects its standard output. Failures come back
// in the same string, so a comparison with the expected text shows them.
std::string ReadAccount(const CDovecotServer& server) {
    const std::string command = std::string(QUORVINE_PYTHON) + " " + QUORVINE_READ_IMAP + " " +
                                std::to_string(server.ImapsPort()) + " " + server.CaFile();
    std::string out;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr)
        return "cannot run " + command;
    char buffer[4096];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        out.append(buffer, got);
    const int status = ::pclose(pipe);
    // This is the raw wait status: an exit code of 1 appears as 256.
    return status == 0 ? out : out + "\n(read_imap.py failed: " + std::to_string(status) + ")";
}
