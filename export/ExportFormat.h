// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "MessageWriter.h"
#include "OutputTarget.h"

#include <memory>
#include <string>

// The forms an export writes the store in.
enum class EExportFormat {
    Mbox,          // one mbox file
    MboxPerFolder, // an mbox file per folder of the store
    Maildir,       // Maildir folders
    Eml,           // a .eml file per message
    Thunderbird,   // an mbox file per folder, nested as Thunderbird keeps them
};

// Whether the output is one file (else a directory).
[[nodiscard]] bool WritesOneFile(EExportFormat format);

// The writer of the format, on an output looked at first (CheckTarget).
// Throws CExportError when the output cannot be opened or made.
[[nodiscard]] std::unique_ptr<IMessageWriter> MakeMessageWriter(EExportFormat format,
                                                                const COutputTarget& target);
