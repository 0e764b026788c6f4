// SPDX-License-Identifier: GPL-3.0-or-later
#include "CommandOutput.h"

#include "TestFiles.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sys/wait.h>

// Runs shell commands for the package tests and hands back their output, error text and exit code,
// with helpers to quote arguments and read files. The parentheses make the redirections cover the
// whole command line, even one of several commands. Both files are read before the temporary
// directory goes out of scope.
CCommandOutput RunCommand(const std::string& commandLine) {
    const CTempDir dir;
    const std::filesystem::path out = dir.Path() / "out";
    const std::filesystem::path err = dir.Path() / "err";
    const std::string redirected =
        "(" + commandLine + ") </dev/null >" + ShellQuoted(out) + " 2>" + ShellQuoted(err);
    const int status = std::system(redirected.c_str());
    CCommandOutput result;
    // The status packs more than the exit code, so it is unpacked only after a normal exit.
    result.exitCode = status != -1 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.out = ReadWholeFile(out);
    result.err = ReadWholeFile(err);
    return result;
}

std::string ShellQuoted(const std::string& text) {
    std::string quoted = "'";
    for (const char c : text) {
        if (c == '\'')
            quoted += "'\\''";
        else
            quoted += c;
    }
    return quoted + "'";
}

std::string ReadWholeFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
