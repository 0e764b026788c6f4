// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ScanOptions.h"

#include <string>
#include <vector>

// A quorvine-export command line: the command, the store options, which may
// stand before the command or after it, the command's own switches and its
// operands. "--" ends the options: what follows is taken as operands.
struct CCommandLine {
    std::string m_strCommand; // empty when none was given
    CScanOptions m_store;
    bool m_bHelp = false;          // --help or -h
    bool m_bJson = false;          // --json
    bool m_bForce = false;         // --force
    bool m_bPerFolder = false;     // --per-folder
    bool m_bVersion = false;       // --version
    std::string m_strPasswordFile; // --password-file FILE
    std::string m_strCaFile;       // --ca-file FILE
    std::vector<std::string> m_operands;
};

// Throws CUsageError for an unknown option or one that lacks its value.
// Which switches and how many operands a command takes is its own check.
[[nodiscard]] CCommandLine ParseCommandLine(const std::vector<std::string>& arguments);
