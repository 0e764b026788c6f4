// SPDX-License-Identifier: GPL-3.0-or-later
#include "ConfigDialog.h"

#include "ResourceIds.h"

#include <QLineEdit>

CConfigDialog::CConfigDialog(QWidget* owner)
    : CDialog(owner, "Quorvine Configuration", QRect(60, 80, 117, 123)) {
    AddPushButton(IDOK, "OK", QRect(5, 100, 50, 14), true);
    AddPushButton(IDCANCEL, "Cancel", QRect(60, 100, 50, 14), false);
    m_pCompuserveDir = AddEdit(IDC_COMPUSERVE_DIR, QRect(5, 15, 105, 13));
    AddLabel("Compuserve Directory:", QRect(5, 3, 75, 8), m_pCompuserveDir);
    m_pArchiveDir = AddEdit(IDC_ARCHIVE_DIR, QRect(5, 77, 105, 12));
    AddLabel("Archive Directory:", QRect(6, 65, 60, 8), m_pArchiveDir);
    m_pFileCabinetDir = AddEdit(IDC_FILE_CABINET_DIR, QRect(5, 46, 105, 12));
    AddLabel("File Cabinet Directory:", QRect(6, 35, 74, 8), m_pFileCabinetDir);
}

void CConfigDialog::DoDataExchange(bool save) {
    DDX_Text(save, m_pCompuserveDir, m_strCompuserveDir);
    DDX_Text(save, m_pArchiveDir, m_strArchiveDir);
    DDX_Text(save, m_pFileCabinetDir, m_strFileCabinetDir);
}
