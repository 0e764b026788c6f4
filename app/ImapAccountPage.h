// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ImapAccountFields.h"

#include <QGroupBox>
#include <string>

class QComboBox;
class QLineEdit;

// The export dialog's account page, shown for the target "An IMAP
// account": server, port, security, user name, password (hidden), the root
// folder and an optional authority file. What the fields make and which
// are kept is CImapAccountFields'; the page only shows and reads them.
class CImapAccountPage : public QGroupBox {
    Q_OBJECT

public:
    CImapAccountPage(const CImapAccountFields& fields, QWidget* parent = nullptr);

    [[nodiscard]] CImapAccountFields Fields() const;
    [[nodiscard]] std::string Password() const;

private:
    void OnSecurityChanged(int index);
    void OnBrowseCaFile();

    QLineEdit* m_pServer = nullptr;
    QLineEdit* m_pPort = nullptr;
    QComboBox* m_pSecurity = nullptr;
    QLineEdit* m_pUser = nullptr;
    QLineEdit* m_pPassword = nullptr;
    QLineEdit* m_pRoot = nullptr;
    QLineEdit* m_pCaFile = nullptr;
};
