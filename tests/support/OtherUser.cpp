// SPDX-License-Identifier: GPL-3.0-or-later
#include "OtherUser.h"

#include <fcntl.h>
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Answers a question as another user by forking a child that gives up root and runs the check. The
// answer comes back as the exit status: 0 for true, 1 for false, 2 when the change of user failed.
constexpr uid_t NOBODY = 65534;
constexpr int CANNOT_BECOME = 2; // the child's status when it stayed who it was

} // namespace

bool CanRunAsOtherUser() {
    return ::geteuid() == 0;
}

std::optional<bool> AsOtherUser(const std::function<bool()>& check) {
    const pid_t child = ::fork();
    if (child == 0) {
        // The user id goes last: without root's id the groups could no longer be changed.
        if (::setgroups(0, nullptr) != 0 || ::setresgid(NOBODY, NOBODY, NOBODY) != 0 ||
            ::setresuid(NOBODY, NOBODY, NOBODY) != 0)
            ::_exit(CANNOT_BECOME);
        ::_exit(check() ? 0 : 1);
    }
    int status = 0;
    // WEXITSTATUS means something only once WIFEXITED holds.
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) == CANNOT_BECOME)
        return std::nullopt;
    return WEXITSTATUS(status) == 0;
}

std::optional<bool> OtherUserCanRead(const std::string& path) {
    return AsOtherUser([&path] {
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            return false;
        ::close(fd);
        return true;
    });
}
