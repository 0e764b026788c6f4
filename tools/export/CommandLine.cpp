#include "CommandLine.h"

CCommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
    CCommandLine line;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        const bool isOption = !optionsEnded && argument.size() > 1 && argument[0] == '-';
        if (!isOption) {
            if (line.command.empty())
                line.command = argument;
            else
                line.operands.push_back(argument);
        } else if (argument == "--") {
            optionsEnded = true;
        } else if (argument == "--help" || argument == "-h") {
            line.help = true;
        } else if (argument == "--json") {
            line.json = true;
        } else if (argument == "--force") {
            line.force = true;
        } else if (argument == "--per-folder") {
            line.perFolder = true;
        } else if (argument == "--version") {
            line.version = true;
        } else if (!TakeScanOption(arguments, i, line.store)) {
            throw CUsageError("unknown option \"" + argument + "\"");
        }
    }
    return line;
}
