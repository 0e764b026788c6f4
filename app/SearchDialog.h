// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Dialog.h"

#include <string>

// Options > Search for String ("Message Search Strings"): the message content
// search text in one field, where the focus starts. An empty text means no
// search.
class CSearchDialog : public CDialog {
    Q_OBJECT

public:
    explicit CSearchDialog(QWidget* owner = nullptr);

    std::string m_strSearch; // Windows-1252, as the scan compares it

protected:
    void DoDataExchange(bool save) override;

private:
    QLineEdit* m_pSearch = nullptr;
};
