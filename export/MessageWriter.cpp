// SPDX-License-Identifier: GPL-3.0-or-later
#include "MessageWriter.h"

#include <cerrno>
#include <cstring>

std::string WriteFailure(const std::string& path) {
    return "cannot write " + path + ": " + std::strerror(errno);
}
