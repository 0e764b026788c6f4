// SPDX-License-Identifier: GPL-3.0-or-later
#include "ExportFormat.h"

#include "EmlWriter.h"
#include "FolderMboxWriter.h"
#include "MaildirWriter.h"
#include "MboxWriter.h"

// Maps each export format to its kind of output and to the writer that makes it. The two
// per-folder mbox formats share one writer class and differ only in the layout they pass, so a new
// format needs a case below and, if it writes a single file, a change here.
bool WritesOneFile(EExportFormat format) {
    return format == EExportFormat::Mbox;
}

std::unique_ptr<IMessageWriter> MakeMessageWriter(EExportFormat format,
                                                  const COutputTarget& target) {
    switch (format) {
    case EExportFormat::Mbox:
        return std::make_unique<CMboxWriter>(target);
    case EExportFormat::MboxPerFolder:
        return std::make_unique<CFolderMboxWriter>(target, EFolderLayout::PerFolder);
    case EExportFormat::Maildir:
        return std::make_unique<CMaildirWriter>(target);
    case EExportFormat::Eml:
        return std::make_unique<CEmlWriter>(target);
    case EExportFormat::Thunderbird:
        return std::make_unique<CFolderMboxWriter>(target, EFolderLayout::Thunderbird);
    }
    // Reached only by a value that is none of the enumerators.
    return nullptr;
}
