// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "StoreWriter.h"
#include "TestFiles.h"

#include <sstream>
#include <string>
#include <vector>

// A store made by the store writer in a temporary working directory, with a
// settings file that points at it (earliest date 1/1/90), and the exporter
// run on it:
//   archive          old.plx    1993, kept with --include-archives
//   In-Basket        a.plx      1995, accented sender, subject and text,
//                               "From " lines in its text, an identifier
//                               b.plx      1995, two recipients, no identifier
//   Out-Basket       c.plx      2000, no recipient, identifier "DUP"
//   folder Family    d.plx      1996, identifier "DUP" as well
//                    e.plx      cut inside its header: the scan skips it
//                    f.plx      1996, its text cut: listed, but cannot be read
// The end of an export's last line when --include-archives is not given:
// the archived message is left out.
inline constexpr const char* ARCHIVE_LEFT_OUT =
    "; left out: 1 in the archive (--include-archives reads it); --all exports every message";

class CExportStore {
public:
    CExportStore();

    // Runs the exporter in the working directory; what it printed stays in
    // Out() and Err().
    int Run(const std::vector<std::string>& arguments, bool progress = false);
    [[nodiscard]] std::string Out() const { return m_out.str(); }
    [[nodiscard]] std::string Err() const { return m_err.str(); }

    [[nodiscard]] std::string Dir() const { return m_dir.Path().string(); }
    // A path in the store: "FCABINET/basket.in/a.plx".
    [[nodiscard]] std::string Path(const std::string& relative) const {
        return Dir() + "/CSERVE/" + relative;
    }
    void Write(const std::string& relative, const storewriter::Message& message) const;

private:
    CTempDir m_dir;
    std::ostringstream m_out;
    std::ostringstream m_err;
};

// A message, "Long", whose text of at least `bytes` bytes (lines that end in
// markers) the export writes in pieces when it is longer than it holds whole.
[[nodiscard]] storewriter::Message LongMessage(std::size_t bytes);

// What Python's mail modules read from an export (read_mail.py).
[[nodiscard]] std::string ReadWithPython(const std::string& kind, const std::string& path);

// What the real program printed and how it ended.
struct CCommandResult {
    int exitCode = -1; // -1 when it did not exit by itself
    std::string output;
    std::string errors; // standard error
};

// Runs the real program in a directory: arguments is shell text, and may be
// led by a prefix such as "prlimit --fsize=100".
[[nodiscard]] CCommandResult RunProgram(const std::string& directory, const std::string& arguments,
                                        const std::string& prefix = "");

// The whole file.
[[nodiscard]] std::string FileBytes(const std::string& path);
