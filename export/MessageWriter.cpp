// SPDX-License-Identifier: GPL-3.0-or-later
#include "MessageWriter.h"

#include <cerrno>
#include <cstring>

void WriteEachPiece(CExportItem& item, const std::function<void(std::string&)>& write) {
    write(item.m_strBytes);
    if (item.m_pMore == nullptr)
        return;
    for (std::string piece; (*item.m_pMore)(piece);)
        write(piece);
}

// Reads errno, so it has to be called before another system call can change it.
std::string WriteFailure(const std::string& path) {
    return "cannot write " + path + ": " + std::strerror(errno);
}
