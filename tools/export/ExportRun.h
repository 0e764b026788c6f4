#pragma once

#include "MessageWriter.h"
#include "Scan.h"

#include <cstddef>
#include <ostream>

// What an export did.
struct CExportCounts {
    std::size_t exported = 0;
    std::size_t skipped = 0; // message files that could not be read
};

// Scans the store on a thread of its own and exports the messages it keeps
// while it goes on: each is read again as the viewer reads it (header and
// details), formatted and shaped for writer on several threads, and written
// in scan order; then the writer is finished. A file the scan skips, or
// that cannot be read again, is named on err with its reason and skipped.
// With progress, a line on err tells how far the run has come. Throws
// CExportError when the output cannot be written.
[[nodiscard]] CExportCounts ExportStore(CScanSettings& settings, IMessageWriter& writer,
                                        std::ostream& err, bool progress);
