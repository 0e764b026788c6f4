// SPDX-License-Identifier: GPL-3.0-or-later
#include "VirtualDisplay.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

// Launches Xvfb and, if asked, openbox as child processes and waits until each reports that it is
// ready. The server reports through a pipe that carries its display number, and the window manager
// through a file that its start-up command creates. A step that fails records its reason and
// returns false at once, while children already started keep running until the destructor ends
// them.
extern char** environ;

namespace {

// Bounds each single wait for a byte from Xvfb, but the whole wait for openbox.
constexpr int START_TIMEOUT_MS = 10000;

// Runs `argv` with `environment` added to this process's; -1 when it
// cannot be run. `keepFd`, when not -1, stays open in the child as fd 3.
pid_t Spawn(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
            int keepFd) {
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e) {
        env.emplace_back(*e);
    }
    env.insert(env.end(), environment.begin(), environment.end());
    // The pointers lead into the strings of argv and env, so neither vector may change before the
    // spawn call.
    std::vector<char*> args;
    for (const std::string& a : argv) {
        args.push_back(const_cast<char*>(a.c_str()));
    }
    args.push_back(nullptr);
    std::vector<char*> envp;
    for (const std::string& e : env) {
        envp.push_back(const_cast<char*>(e.c_str()));
    }
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    if (keepFd != -1) {
        posix_spawn_file_actions_adddup2(&actions, keepFd, 3);
    }
    pid_t pid = -1;
    // The error number is the return value, not errno, and pid is only meaningful when that is 0.
    const int error = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return error == 0 ? pid : -1;
}

// The guard matters because kill with -1 would signal every process it may reach. Waiting reaps
// the child, and the reset makes a second call harmless.
void Stop(pid_t& pid) {
    if (pid > 0) {
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
        pid = -1;
    }
}

// True also means the child has been reaped, so the caller must forget the pid before Stop can
// signal it.
bool Exited(pid_t pid) {
    return waitpid(pid, nullptr, WNOHANG) == pid;
}

} // namespace

CVirtualDisplay::CVirtualDisplay(bool withWindowManager)
    : m_bWithWindowManager(withWindowManager) {}

CVirtualDisplay::~CVirtualDisplay() {
    // The window manager goes first, while its server still runs.
    Stop(m_nWindowManager);
    Stop(m_nServer);
    if (!m_strReadyFile.empty()) {
        std::error_code ignored;
        std::filesystem::remove(m_strReadyFile, ignored);
    }
}

bool CVirtualDisplay::Fail(const std::string& why) {
    m_strFailure = why;
    return false;
}

bool CVirtualDisplay::Start() {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) {
        return Fail("no pipe for Xvfb's display number");
    }
    // Xvfb writes the display number it took to fd 3 once it accepts clients.
    m_nServer =
        Spawn({"Xvfb", "-displayfd", "3", "-nolisten", "tcp", "-screen", "0", "1280x1024x24"}, {},
              pipeFds[1]);
    // With this copy of the write end open, a server that died early would never show as end of
    // file, and the loop below would sit out its timeout.
    close(pipeFds[1]);
    if (m_nServer == -1) {
        close(pipeFds[0]);
        return Fail("Xvfb cannot be run (Debian's xvfb is needed)");
    }
    std::string number;
    pollfd readable{pipeFds[0], POLLIN, 0};
    char c = 0;
    // Ends at the newline, at end of file or after a silent timeout; "99\n" gives "99", and so the
    // name ":99".
    while (poll(&readable, 1, START_TIMEOUT_MS) == 1 && read(pipeFds[0], &c, 1) == 1 && c != '\n') {
        number += c;
    }
    close(pipeFds[0]);
    if (number.empty()) {
        return Fail("Xvfb did not start");
    }
    m_strName = ":" + number;
    if (!m_bWithWindowManager)
        return true;

    // openbox runs its start-up command once it manages the screen.
    char ready[] = "/tmp/quorvine-wm-ready-XXXXXX";
    const int readyFd = mkstemp(ready);
    if (readyFd == -1) {
        return Fail("no temporary file");
    }
    close(readyFd);
    // mkstemp created the file, but its existence is the ready signal, so it has to be gone before
    // openbox starts.
    std::filesystem::remove(ready);
    m_strReadyFile = ready;
    m_nWindowManager =
        Spawn({"openbox", "--startup", "touch " + m_strReadyFile}, {"DISPLAY=" + m_strName}, -1);
    if (m_nWindowManager == -1) {
        return Fail("openbox cannot be run (Debian's openbox is needed)");
    }
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(START_TIMEOUT_MS);
    while (!std::filesystem::exists(m_strReadyFile)) {
        // Notices an early exit without waiting for the deadline.
        if (Exited(m_nWindowManager)) {
            m_nWindowManager = -1;
            return Fail("openbox ended at once");
        }
        if (std::chrono::steady_clock::now() > deadline) {
            return Fail("openbox did not take the screen within 10 s");
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}
