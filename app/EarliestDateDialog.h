// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Dialog.h"

#include <string>

// Options > Set Earliest Date ("Earliest Message Date"): the earliest date in
// one field. OK is available only while the field holds a valid date
// (EarliestDateCheck.h); a date typed with dashes is rewritten with slashes as
// soon as it is valid. The member follows the field at every change, valid or
// not.
class CEarliestDateDialog : public CDialog {
    Q_OBJECT

public:
    explicit CEarliestDateDialog(QWidget* owner = nullptr);

    std::string m_strDate;

    // Runs at every change of the field's text, also when the program sets
    // it: disables OK, takes the text into m_strDate and enables OK again
    // for a valid date, rewriting a valid dash date first.
    void OnChangeDate();

protected:
    void DoDataExchange(bool save) override;

private:
    QPushButton* m_pOk = nullptr;
    QLineEdit* m_pDate = nullptr;
};
