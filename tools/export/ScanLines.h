// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Scan.h"

#include <ostream>
#include <string>

// Writes one tab-separated line per message file the scan finds, in scan
// order, all in UTF-8:
//   OK, path, stamp "YYYY-MM-DD HH:MM", sender, first recipient, subject
//   SKIP, path, reason
//   FILTERED, path, "date" or "search"
// A tab or line break inside a text field is written as a space, so that
// every line keeps its fields; other control characters, and bytes of a path
// that are not UTF-8, as visible escapes (VisibleText). A path is written
// so that it reads back unambiguously: a tab, a line break and a backslash
// in it as "\t", "\n", "\r" and "\\", as JSON writes them.
// The lines go out a block at a time, the rest with Flush or at the end.
// Those of the archive wait until a file of the File Cabinet directory shows
// that it could be listed, or the caller, knowing it could not, discards
// them: a store that cannot be read prints nothing.
class CScanLinePrinter final : public IScanObserver {
public:
    explicit CScanLinePrinter(std::ostream& out) : m_out(out) {}
    ~CScanLinePrinter() override { Flush(); }
    CScanLinePrinter(const CScanLinePrinter&) = delete;
    CScanLinePrinter& operator=(const CScanLinePrinter&) = delete;

    void OnMessageFile(const std::string& path, const CStoreFolder& folder, EFileOutcome outcome,
                       const CMessageHeader* header, const std::string& reason) override;

    // Writes the lines not written yet.
    void Flush();
    // Forgets them.
    void Discard() { m_lines.clear(); }

private:
    void AppendField(std::string_view text);
    void AppendPath(std::string_view path);
    void AppendTextField(const std::string& win1252);

    std::ostream& m_out;
    std::string m_lines;    // not written yet
    bool m_bHolding = true; // no file of the File Cabinet directory yet
};

// The message's stamp as "YYYY-MM-DD HH:MM", the year in full.
[[nodiscard]] std::string FormatStamp(const CStamp& stamp);
