// SPDX-License-Identifier: GPL-3.0-or-later
#include "ExportFormat.h"

#include "EmlWriter.h"
#include "FolderMboxWriter.h"
#include "MaildirWriter.h"
#include "MboxWriter.h"

// Ties each export format to its kind of output and to its writer. CheckOutput comes first, and
// the target it returns goes to MakeMessageWriter; a new format needs a case there, and a place in
// WritesOneFile if it writes a single file.
bool WritesOneFile(CExportFormat format) {
    return format == CExportFormat::Mbox;
}

COutputTarget CheckOutput(CExportFormat format, const std::string& path, bool force) {
    return WritesOneFile(format) ? CheckFileOutput(path, force) : CheckDirectoryOutput(path, force);
}

std::unique_ptr<IMessageWriter> MakeMessageWriter(CExportFormat format, const COutputTarget& target,
                                                  const CScanSettings& settings) {
    // No default case, so that compilers can warn when a format is not handled.
    switch (format) {
    case CExportFormat::Mbox:
        return std::make_unique<CMboxWriter>(target);
    case CExportFormat::MboxPerFolder:
        return std::make_unique<CFolderMboxWriter>(target, settings, CFolderLayout::PerFolder);
    case CExportFormat::Maildir:
        return std::make_unique<CMaildirWriter>(target, settings);
    case CExportFormat::Eml:
        return std::make_unique<CEmlWriter>(target);
    case CExportFormat::Thunderbird:
        return std::make_unique<CFolderMboxWriter>(target, settings, CFolderLayout::Thunderbird);
    }
    // Reached only with a value outside the enumerators.
    return nullptr;
}
