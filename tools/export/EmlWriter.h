#pragma once

#include "MessageWriter.h"

#include <set>
#include <string>

// One .eml file per message in one directory, with CR LF line ends, named
// from the message's date and subject: "1995-08-15 1430 Minutes.eml". A
// name that two messages would share gets a number: "... Minutes-2.eml".
// Each file is written under a temporary name and then takes its own, and
// it carries the message's date as its modification time.
class CEmlWriter final : public IMessageWriter {
public:
    // The caller has looked at the output first (CheckOutput).
    CEmlWriter(std::string directory);

    [[nodiscard]] std::string Shape(const CMailMessage& mail) const override;
    void Write(CExportItem& item) override;
    void Finish() override {}

private:
    std::string m_directory;
    std::set<std::string> m_used; // lower-cased, for file systems that ignore case
};

// The file name a message gets before clashes are numbered, without ".eml":
// date, time and subject (UTF-8, at most 80 bytes of it), with characters
// that are unsafe in file names replaced by "_".
[[nodiscard]] std::string EmlBaseName(const CMessageHeader& header);
