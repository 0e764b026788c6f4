#pragma once

#include "ScanOptions.h"

#include <string>
#include <vector>

// A quorvine-export command line: the command, the store options, which may
// stand before the command or after it, the command's own switches and its
// operands. "--" ends the options: what follows is taken as operands.
struct CCommandLine {
    std::string command; // empty when none was given
    CScanOptions store;
    bool help = false;      // --help or -h
    bool json = false;      // --json
    bool force = false;     // --force
    bool perFolder = false; // --per-folder
    bool version = false;   // --version
    std::vector<std::string> operands;
};

// Throws CUsageError for an unknown option or one that lacks its value.
// Which switches and how many operands a command takes is its own check.
[[nodiscard]] CCommandLine ParseCommandLine(const std::vector<std::string>& arguments);
