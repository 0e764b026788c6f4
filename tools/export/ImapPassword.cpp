// SPDX-License-Identifier: GPL-3.0-or-later
#include "ImapPassword.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <termios.h>
#include <unistd.h>

namespace {

// Finds the upload's password in one of three places, asked in a fixed order: the file, the
// environment variable, the terminal. The first place that applies decides, so a named file that
// cannot be read or has an empty first line is a failure and the others are not tried. An empty
// result comes with its reason in failure.
std::optional<std::string> FromFile(const std::string& path, std::string& failure) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        failure = "cannot read the password file " + path + ": " + std::strerror(errno);
        return std::nullopt;
    }
    std::string line;
    std::getline(file, line);
    // A file with CRLF line ends leaves "secret\r" after getline, and the login would fail with
    // it.
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    if (line.empty()) {
        failure = "the password file " + path + " holds no password on its first line";
        return std::nullopt;
    }
    return line;
}

// The terminal, its echo off while the password is typed.
std::optional<std::string> FromTerminal(const std::string& prompt, std::string& failure) {
    // The terminal is opened by name, so the question works with standard input or output
    // redirected.
    const int tty = ::open("/dev/tty", O_RDWR | O_CLOEXEC | O_NOCTTY);
    if (tty < 0) {
        failure = std::string("no password: set ") + IMAP_PASSWORD_VARIABLE +
                  " or give --password-file FILE, as there is no terminal to ask on";
        return std::nullopt;
    }
    termios before{};
    const bool quiet = ::tcgetattr(tty, &before) == 0;
    if (quiet) {
        termios silent = before;
        silent.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        (void)::tcsetattr(tty, TCSAFLUSH, &silent);
    }
    (void)!::write(tty, prompt.data(), prompt.size());
    std::string line;
    char c = 0;
    // End of input or a read error ends the line as Enter does.
    while (::read(tty, &c, 1) == 1 && c != '\n')
        line += c;
    if (quiet)
        (void)::tcsetattr(tty, TCSAFLUSH, &before);
    (void)!::write(tty, "\n", 1);
    ::close(tty);
    if (line.empty()) {
        failure = "no password was given";
        return std::nullopt;
    }
    return line;
}

} // namespace

std::optional<std::string> ReadImapPassword(const std::string& passwordFile,
                                            const std::string& prompt, std::string& failure) {
    if (!passwordFile.empty())
        return FromFile(passwordFile, failure);
    // A variable that is set but empty counts as not set.
    if (const char* variable = std::getenv(IMAP_PASSWORD_VARIABLE);
        variable != nullptr && *variable != '\0')
        return std::string(variable);
    return FromTerminal(prompt, failure);
}
