#pragma once

#include "MailFormatter.h"
#include "MessageHeader.h"

#include <stdexcept>
#include <string>

// The export cannot go on: output that exists, a file that cannot be
// written. The text says what and where.
class CExportError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One exported message: the header it was read with, its file's path and
// its formatted text.
struct CExportItem {
    const CMessageHeader& header;
    const std::string& path;
    const CMailMessage& mail;
};

// Where an export puts its messages: an mbox file, a Maildir, .eml files.
// Every call throws CExportError when the output cannot be written.
class IMessageWriter {
public:
    virtual ~IMessageWriter() = default;
    virtual void Write(const CExportItem& item) = 0;
    // After the last message: nothing of the output is missing any more.
    virtual void Finish() = 0;
};

// Refuses output that exists already (a directory only when it holds
// something) unless force; a file where a directory is wanted, or the other
// way round, is refused even so.
void CheckOutput(const std::string& path, bool force, bool wantDirectory);

// The system's reason for the last failure, with the path: "PATH: reason".
[[nodiscard]] std::string WriteFailure(const std::string& path);
