// SPDX-License-Identifier: GPL-3.0-or-later
#include "CommandLine.h"

// Sorts the arguments in one pass from left to right: the first that is no option becomes the
// command, later ones become operands. An option not named here is offered to TakeScanOption, and
// one it does not take ends the parse with CUsageError.
CCommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
    CCommandLine line;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // A lone "-" is too short to be an option, so "mbox -" has "-" as its operand.
        const bool isOption = !optionsEnded && argument.size() > 1 && argument[0] == '-';
        if (!isOption) {
            if (line.m_strCommand.empty())
                line.m_strCommand = argument;
            else
                line.m_operands.push_back(argument);
        } else if (argument == "--") {
            optionsEnded = true;
        } else if (argument == "--help" || argument == "-h") {
            line.m_bHelp = true;
        } else if (argument == "--json") {
            line.m_bJson = true;
        } else if (argument == "--force") {
            line.m_bForce = true;
        } else if (argument == "--per-folder") {
            line.m_bPerFolder = true;
        } else if (argument == "--version") {
            line.m_bVersion = true;
        } else if (argument == "--password-file" || argument == "--ca-file") {
            // The next argument is taken whatever it looks like: "--ca-file --json" names a file
            // "--json".
            if (i + 1 >= arguments.size())
                throw CUsageError("the option " + argument + " needs a file");
            (argument == "--ca-file" ? line.m_strCaFile : line.m_strPasswordFile) = arguments[++i];
        } else if (!TakeScanOption(arguments, i, line.m_store)) {
            throw CUsageError("unknown option \"" + argument + "\"");
        }
    }
    return line;
}
