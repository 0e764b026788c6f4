// SPDX-License-Identifier: GPL-3.0-or-later
// File > Export Mail...: the export dialog, modal over the main frame.

#include "ExportDialog.h"
#include "MainFrame.h"

void CMainFrame::OnFileExportMail() {
    CExportDialog dialog(this, m_settings);
    dialog.exec();
}
