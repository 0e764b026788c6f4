// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "MadeOutputs.h"
#include "MessageWriter.h"
#include "OutputDirectory.h"
#include "OutputNames.h"
#include "OutputTarget.h"

#include <string>
#include <vector>

// One .eml file per message in one directory, with CR LF line ends, named
// from the message's date and subject: "1995-08-15 1430 Minutes.eml". A
// name that two messages would share gets a number: "... Minutes-2.eml";
// names count as the same when they are after Unicode case folding (and
// compatibility forms), as on file systems that ignore case (COutputNames). Each file is
// written under a temporary name and then takes its own, and it carries
// the message's date as its modification time.
class CEmlWriter final : public IMessageWriter {
public:
    // The caller has looked at the output first (CheckDirectoryOutput).
    explicit CEmlWriter(const COutputTarget& target);

    [[nodiscard]] std::string Shape(const CMailMessage& mail) const override;
    [[nodiscard]] std::string ShapeHead(const CMailMessage& mail) const override;
    [[nodiscard]] std::string ShapeLines(const std::string& lines) const override;
    [[nodiscard]] std::string ShapeEnd() const override;
    void Write(CExportItem& item) override;
    void Finish() override { m_made.Keep(); }
    void Abandon() noexcept override { m_made.RemoveAll(); }
    [[nodiscard]] std::vector<std::string> Left() const override { return m_made.Left(); }

private:
    CMadeOutputs m_made; // first: the root is noted in it as it is opened
    COutputDirectory m_directory;
    COutputNames m_names;
};

// The file name a message gets before clashes are numbered, without ".eml":
// date, time and subject (UTF-8, at most 80 bytes of it), with characters
// that FAT and exFAT refuse in names (control characters among them)
// replaced by "_", and no blank or dot at its end.
[[nodiscard]] std::string EmlBaseName(const CMessageHeader& header);

// The text with CR LF line ends, as a .eml file and an IMAP server hold
// messages: the formatter's LF ends each line.
[[nodiscard]] std::string CrLfText(const std::string& text);
