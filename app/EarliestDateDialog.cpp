// SPDX-License-Identifier: GPL-3.0-or-later
#include "EarliestDateDialog.h"

#include "AppTexts.h"
#include "EarliestDateCheck.h"
#include "ResourceIds.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

CEarliestDateDialog::CEarliestDateDialog(QWidget* owner)
    : CDialog(owner, "Earliest Message Date", QRect(60, 80, 126, 58)) {
    m_pOk = AddPushButton(IDOK, "OK", QRect(10, 35, 50, 14), true);
    AddPushButton(IDCANCEL, "Cancel", QRect(65, 35, 50, 14), false);
    m_pDate = AddEdit(IDC_EARLIEST_DATE, QRect(44, 11, 39, 13));
    // The field stands alone under the dialog's title; a reader hears what
    // it holds.
    m_pDate->setAccessibleName(QString::fromLatin1(EARLIEST_DATE_FIELD_NAME));
    connect(m_pDate, &QLineEdit::textChanged, this, &CEarliestDateDialog::OnChangeDate);
}

void CEarliestDateDialog::DoDataExchange(bool save) {
    if (save) {
        DDX_Text(save, m_pDate, m_strDate);
        return;
    }
    // Setting the field to the text it holds already tells no change; the
    // check runs once either way.
    {
        const QSignalBlocker quiet(m_pDate);
        DDX_Text(save, m_pDate, m_strDate);
    }
    OnChangeDate();
}

void CEarliestDateDialog::OnChangeDate() {
    m_pOk->setEnabled(false);
    m_strDate = FieldText(m_pDate);
    const auto accepted = AcceptedEarliestDate(m_strDate);
    if (!accepted)
        return;
    if (*accepted != m_strDate) {
        // A dash date: setting the field to its slash form runs this check
        // again, which now finds the text valid and takes it into m_strDate.
        m_pDate->setText(QString::fromLatin1(*accepted));
    }
    m_pOk->setEnabled(true);
}
