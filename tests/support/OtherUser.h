// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <optional>
#include <string>

// Runs a check as another user, "nobody" (uid and gid 65534, no other
// groups), in a child process: what a user who is not the mail's owner can
// do with the files. Only root can become another user; elsewhere
// CanRunAsOtherUser() is false and the test skips.
[[nodiscard]] bool CanRunAsOtherUser();

// The check's result, as the other user saw it; none when the child could
// not become that user or did not end by itself. The check runs in a child
// forked from a process that may have threads: it makes system calls only.
[[nodiscard]] std::optional<bool> AsOtherUser(const std::function<bool()>& check);

// Whether the other user can open the file or directory for reading.
[[nodiscard]] std::optional<bool> OtherUserCanRead(const std::string& path);
