// SPDX-License-Identifier: GPL-3.0-or-later
#include "ExportFigure.h"

#include "Expect.h"
#include "ExportCommand.h"

#include <filesystem>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// The bytes of the file, or of every file under the directory.
std::uint64_t OutputBytes(const fs::path& output) {
    // The error_code overloads are used so that an export that wrote nothing does not end the
    // bench here with a filesystem error; the caller's own check reports it with the command's
    // error output.
    std::error_code error;
    if (!fs::is_directory(output, error))
        return fs::file_size(output, error);
    std::uint64_t bytes = 0;
    for (const auto& entry : fs::recursive_directory_iterator(output, error)) {
        if (entry.is_regular_file(error))
            bytes += entry.file_size(error);
    }
    return bytes;
}

} // namespace

CExportFigure MeasureExport(const CBenchStore& store, int runs, const std::string& command) {
    CExportFigure figure;
    // Beside the store, not in it: the store's directory holds nothing else.
    const fs::path dir = store.NamedDir();
    // Plain string concatenation, not a path join, so the result is a sibling: a store at /tmp/s
    // with the command mbox gives /tmp/s.export.mbox.
    const std::string mbox = dir.string() + ".export." + command;
    const fs::path root = dir.parent_path();
    const std::string expected = std::to_string(store.Shape().messages) + " exported, 0 skipped";
    // A failed run only notes its error text here, since the check waits until the alternation is
    // over; with several failures the last one is reported.
    std::string failure;
    const auto measured = [&] {
        std::ostringstream out;
        std::ostringstream err;
        const CStopwatch watch;
        const int status = RunExportCommand({command, "--cabinet", store.FileCabinetDir(),
                                             "--archive", store.ArchiveDir(), "--include-archives",
                                             "--since", CBenchStore::EVERY_DATE, mbox},
                                            root.string(), out, err);
        // Read before the status check and the size count, so neither enters the figure.
        const double ms = watch.Milliseconds();
        if (status != EXPORT_OK || err.str().find(expected) == std::string::npos)
            failure = err.str();
        // Removing the file is left out of the time, as is every clean-up.
        std::error_code error;
        // The size must be taken before the removal on the next line; each run overwrites it.
        figure.mboxBytes = OutputBytes(mbox);
        fs::remove_all(mbox, error);
        return ms;
    };
    const auto baseline = [&] {
        const CStopwatch watch;
        figure.baseline = ReadWholeFiles(store.FileCabinetDir(), store.ArchiveDir());
        return watch.Milliseconds();
    };
    figure.times = RunAlternating(runs, baseline, measured);
    // By now each run has removed its output, so throwing leaves no export behind.
    Expect(failure.empty(), "the export did not export every message: " + failure);
    return figure;
}
