#pragma once

#include "MessageEntry.h"
#include "MessageWriter.h"
#include "Scan.h"

#include <cstddef>
#include <ostream>

// What an export did.
struct CExportCounts {
    std::size_t exported = 0;
    std::size_t skipped = 0; // message files that could not be read
};

// Reads every listed message again, header and details as the viewer
// reads them, formats it and gives it to writer, in scan order; then
// finishes the writer. A file that cannot be read is named on err with its
// reason and skipped, as are the files the scan skipped (report). With
// progress, a line on err tells how far the run has come. Throws
// CExportError when the output cannot be written.
[[nodiscard]] CExportCounts ExportMessages(const CEntryList& entries, const CScanReport& report,
                                           IMessageWriter& writer, std::ostream& err,
                                           bool progress);
