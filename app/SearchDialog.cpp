// SPDX-License-Identifier: GPL-3.0-or-later
#include "SearchDialog.h"

#include "ResourceIds.h"

#include <QLineEdit>

CSearchDialog::CSearchDialog(QWidget* owner)
    : CDialog(owner, "Message Search Strings", QRect(60, 80, 185, 68)) {
    m_pSearch = AddEdit(IDC_SEARCH_STRING, QRect(10, 20, 165, 13));
    AddPushButton(IDOK, "OK", QRect(38, 45, 50, 14), true);
    AddPushButton(IDCANCEL, "Cancel", QRect(93, 45, 50, 14), false);
    AddLabel("Message content search string;", QRect(11, 9, 103, 8), m_pSearch);
}

void CSearchDialog::DoDataExchange(bool save) {
    DDX_Win1252Text(save, m_pSearch, m_strSearch);
    // The field starts with the focus; its text selected, a new search
    // typed replaces the last one.
    if (!save)
        m_pSearch->selectAll();
}
