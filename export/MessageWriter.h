// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "MailFormatter.h"
#include "MessageHeader.h"
#include "StoreLayout.h"

#include <functional>
#include <stdexcept>
#include <string>
#include <sys/types.h>
#include <vector>

// The export cannot go on: output that exists, a file that cannot be
// written. The text says what and where.
class CExportError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The bytes that follow an item's m_strBytes when its body is written in
// pieces: each call gives the next piece, false after the last. Throws
// CExportError when they cannot be had.
using CMoreBytes = std::function<bool(std::string&)>;

// One exported message: the header it was read with, its file's path, the
// folder the scan found it in and the bytes the writer's Shape made of it,
// which Write may take; of a message whose body is too long to be held
// whole, the bytes ShapeHead made, then those that m_pMore gives. And how
// open the message is to other users, so that what holds it is no more
// open: the permission bits of its file and of its folder (its
// directory's, in a cabinet folder ANDed with the cabinet directory's).
struct CExportItem {
    const CMessageHeader& m_header;
    const std::string& m_strPath;
    const CStoreFolder& m_folder;
    std::string& m_strBytes;
    mode_t m_nMode;
    mode_t m_nFolderMode;
    const CMoreBytes* m_pMore = nullptr;
};

// Gives write each piece of the item's bytes in order, m_strBytes first.
void WriteEachPiece(CExportItem& item, const std::function<void(std::string&)>& write);

// Where an export puts its messages: an mbox file, a Maildir, .eml files,
// one mbox per folder.
// Write and Finish throw CExportError when the output cannot be written.
class IMessageWriter {
public:
    virtual ~IMessageWriter() = default;
    // The bytes written for one message. Keeps no state, so that messages
    // are shaped on several threads at once.
    [[nodiscard]] virtual std::string Shape(const CMailMessage& mail) const = 0;
    // The same in parts, for a body written in pieces of whole lines: what
    // stands before the body, the bytes for some of its lines, and what
    // follows it. Shape(mail) is ShapeHead(mail) + ShapeLines(mail.m_strBody)
    // + ShapeEnd().
    [[nodiscard]] virtual std::string ShapeHead(const CMailMessage& mail) const = 0;
    [[nodiscard]] virtual std::string ShapeLines(const std::string& lines) const = 0;
    [[nodiscard]] virtual std::string ShapeEnd() const = 0;
    // In export order.
    virtual void Write(CExportItem& item) = 0;
    // After the last message: nothing of the output is missing any more.
    virtual void Finish() = 0;
    // Instead of Finish, when the run is cancelled or fails: removes every
    // file and directory the writer made, and puts back each file it wrote
    // over (CMadeOutputs), so that what was there before is as it was.
    // Throws nothing.
    virtual void Abandon() = 0;
    // What Finish or Abandon could not do, one line each: what is left that
    // should not be.
    [[nodiscard]] virtual std::vector<std::string> Left() const { return {}; }
};

// The system's reason for the last failure, with the path: "PATH: reason".
[[nodiscard]] std::string WriteFailure(const std::string& path);
