// SPDX-License-Identifier: GPL-3.0-or-later
#include "ChildProcess.h"

#include <cstdio>
#include <exception>
#include <fstream>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

std::int64_t StatusKiB(const std::string& key) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        // rfind from position 0 can match only at the start of the line, so this is a prefix test.
        if (line.rfind(key, 0) == 0)
            return std::stoll(line.substr(key.size()));
    }
    return 0;
}

std::array<std::int64_t, 2> InChildProcess(const std::function<std::array<std::int64_t, 2>()>& work,
                                           const std::string& what) {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0)
        throw std::runtime_error("cannot make the pipe for " + what);
    // Buffered output is copied by fork, hence the flush before it.
    std::fflush(nullptr); // the child must not write out the parent's buffers again
    const pid_t child = ::fork();
    if (child < 0)
        throw std::runtime_error("cannot start the process for " + what);
    if (child == 0) {
        bool done = false;
        try {
            const std::array<std::int64_t, 2> values = work();
            // The 16 bytes fit in the pipe's buffer, so the child can finish before the parent
            // reads.
            done = ::write(pipeEnds[1], values.data(), sizeof values) == sizeof values;
        } catch (const std::exception& error) {
            std::fprintf(stderr, "quorvine-bench: %s: %s\n", what.c_str(), error.what());
        }
        // _exit skips the stdio flush, exit handlers and static destructors, which belong to the
        // parent, so the error text is flushed by hand.
        std::fflush(nullptr);
        ::_exit(done ? 0 : 1);
    }
    ::close(pipeEnds[1]);
    std::array<std::int64_t, 2> values{};
    // Blocks until the child writes or ends. The parent's own write end must be closed first, or a
    // child that failed would leave this waiting forever.
    const bool read = ::read(pipeEnds[0], values.data(), sizeof values) == sizeof values;
    ::close(pipeEnds[0]);
    int status = 0;
    // waitpid stands first in the condition, so the child is reaped even when the read failed.
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0 ||
        !read)
        throw std::runtime_error("the process for " + what + " failed");
    return values;
}
