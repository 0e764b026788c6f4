// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ExportObserver.h"
#include "MessageWriter.h"
#include "Scan.h"

#include <cstddef>

// What an export did.
struct CExportCounts {
    std::size_t m_nExported = 0;
    std::size_t m_nSkipped = 0; // message files that could not be read
    bool m_bCancelled = false;  // the observer asked for the end; nothing is left
};

// Scans the store on a thread of its own and exports the messages it keeps
// while it goes on: each is read again as the viewer reads it (header and
// details), formatted and shaped for writer on several threads, and written
// in scan order; then the writer is finished. A file the scan skips, or
// that cannot be read again, is told to the observer with its reason and
// skipped. When the observer asks for the end, the scan stops and the
// writer abandons what it wrote. Throws CExportError when the output cannot
// be written.
[[nodiscard]] CExportCounts ExportStore(CScanSettings& settings, IMessageWriter& writer,
                                        IExportObserver& observer);
