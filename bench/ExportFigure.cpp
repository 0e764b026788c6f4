#include "ExportFigure.h"

#include "Expect.h"
#include "ExportCommand.h"

#include <filesystem>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

CExportFigure MeasureMboxExport(const CBenchStore& store, int runs) {
    CExportFigure figure;
    // Beside the store, not in it: the store's directory holds nothing else.
    fs::path dir = store.Dir();
    if (!dir.has_filename())
        dir = dir.parent_path();
    const std::string mbox = dir.string() + ".export.mbox";
    const fs::path root = dir.parent_path();
    const std::string expected = std::to_string(store.Shape().messages) + " exported, 0 skipped";
    std::string failure;
    const auto measured = [&] {
        std::ostringstream out;
        std::ostringstream err;
        const CStopwatch watch;
        const int status = RunExportCommand({"mbox", "--cabinet", store.FileCabinetDir(),
                                             "--archive", store.ArchiveDir(), "--include-archives",
                                             "--since", CBenchStore::EVERY_DATE, mbox},
                                            root.string(), out, err);
        const double ms = watch.Milliseconds();
        if (status != EXPORT_OK || err.str().find(expected) == std::string::npos)
            failure = err.str();
        // Removing the file is left out of the time, as is every clean-up.
        std::error_code error;
        figure.mboxBytes = fs::file_size(mbox, error);
        fs::remove(mbox, error);
        return ms;
    };
    const auto baseline = [&] {
        const CStopwatch watch;
        figure.baseline = ReadWholeFiles(store.FileCabinetDir(), store.ArchiveDir());
        return watch.Milliseconds();
    };
    figure.times = RunAlternating(runs, baseline, measured);
    Expect(failure.empty(), "the export did not export every message: " + failure);
    return figure;
}
