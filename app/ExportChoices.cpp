// SPDX-License-Identifier: GPL-3.0-or-later
#include "ExportChoices.h"

#include "ExportPlan.h"
#include "ExportTexts.h"

// Turns the export dialog's choices into scan settings and into a verdict on the target, which the
// caller must act on before a run.
const std::array<CExportFormatChoice, 4>& ExportFormatChoices() {
    // The position counts: CExportDialog fills its format box in this order and uses the box's
    // index to look the format up here.
    static const std::array<CExportFormatChoice, 4> choices = {{
        {EExportFormat::Mbox, EXPORT_FORMAT_MBOX},
        {EExportFormat::Maildir, EXPORT_FORMAT_MAILDIR},
        {EExportFormat::Eml, EXPORT_FORMAT_EML},
        {EExportFormat::Thunderbird, EXPORT_FORMAT_THUNDERBIRD},
    }};
    return choices;
}

CScanSettings ExportScanSettings(const CAppSettings& settings, EExportScope scope) {
    const CScanSettings scan = settings.ScanSettings();
    return scope == EExportScope::WholeStore ? WholeStoreSettings(scan) : scan;
}

CExportCheck CheckExportChoices(const CExportChoices& choices, const CScanSettings& settings,
                                bool replace) {
    const std::string& target = choices.m_strTarget;
    if (target.empty())
        return {CExportCheck::EKind::Refused, EXPORT_NO_TARGET};
    // With replace false an existing target comes back as Exists and becomes the question below; a
    // Ready one leaves the switch for the default result, Ready without text.
    const CTargetCheck check = CheckTarget({choices.m_format, target, settings, replace});
    switch (check.m_kind) {
    case CTargetCheck::EKind::Ready:
        break;
    case CTargetCheck::EKind::Exists:
        return {
            CExportCheck::EKind::AskToReplace,
            "\"" + target + "\"" +
                (WritesOneFile(choices.m_format) ? EXPORT_REPLACE_FILE : EXPORT_REPLACE_DIRECTORY)};
    case CTargetCheck::EKind::Refused:
        return {CExportCheck::EKind::Refused, check.m_strReason};
    }
    return {};
}
