// SPDX-License-Identifier: GPL-3.0-or-later
#include "ExportFormat.h"

#include "EmlWriter.h"
#include "FolderMboxWriter.h"
#include "MaildirWriter.h"
#include "MboxWriter.h"

bool WritesOneFile(CExportFormat format) {
    return format == CExportFormat::Mbox;
}

std::unique_ptr<IMessageWriter> MakeMessageWriter(CExportFormat format,
                                                  const COutputTarget& target) {
    switch (format) {
    case CExportFormat::Mbox:
        return std::make_unique<CMboxWriter>(target);
    case CExportFormat::MboxPerFolder:
        return std::make_unique<CFolderMboxWriter>(target, CFolderLayout::PerFolder);
    case CExportFormat::Maildir:
        return std::make_unique<CMaildirWriter>(target);
    case CExportFormat::Eml:
        return std::make_unique<CEmlWriter>(target);
    case CExportFormat::Thunderbird:
        return std::make_unique<CFolderMboxWriter>(target, CFolderLayout::Thunderbird);
    }
    return nullptr;
}
