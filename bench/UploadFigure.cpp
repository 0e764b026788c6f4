// SPDX-License-Identifier: GPL-3.0-or-later
#include "UploadFigure.h"

#include "DovecotServer.h"
#include "Expect.h"
#include "ExportCommand.h"
#include "ExportFigure.h"

#include <filesystem>
#include <sstream>

CUploadFigure MeasureUpload(const CBenchStore& store, int runs) {
    CUploadFigure figure;
    // The mail in Dovecot's multi-dbox, which appends a batch of messages
    // to one file; its Maildir writes, syncs and renames a file for each,
    // which bounds it on this machine (bench/README.md).
    CDovecotSetup setup;
    setup.m_strMailLocation = "mdbox:~/mdbox";
    const CDovecotServer server(setup);
    if (!server.Unavailable().empty()) {
        figure.notMeasured = server.Unavailable();
        return figure;
    }
    figure.maildirMs = MeasureExport(store, runs, "maildir").times.MeasuredMedian();

    std::ostringstream out;
    std::ostringstream err;
    // Run beside the store, as the other exports' figures are.
    const std::string root = store.NamedDir().parent_path().string();
    const CStopwatch watch;
    const int status = RunExportCommand(
        {"imap", server.ImapsUrl(), "--password-file", server.PasswordFile(), "--ca-file",
         server.CaFile(), "--cabinet", store.FileCabinetDir(), "--archive", store.ArchiveDir(),
         "--include-archives", "--since", CBenchStore::EVERY_DATE},
        root, out, err);
    figure.uploadMs = watch.Milliseconds();
    const std::string expected =
        std::to_string(store.Shape().messages) + " uploaded, 0 already there, 0 skipped";
    Expect(status == EXPORT_OK && err.str().find(expected) != std::string::npos,
           "the upload did not upload every message: " + err.str());
    return figure;
}
