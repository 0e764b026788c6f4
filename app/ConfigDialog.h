// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Dialog.h"

#include <string>

// Options > Configure Directories ("Quorvine Configuration"): the three
// directories, each in a field of its own. On screen the fields stand as
// Compuserve, File Cabinet, Archive directory; the Tab order, as the template
// gives it, runs OK, Cancel, Compuserve, Archive, File Cabinet, and the focus
// starts on OK. The texts are taken as typed: adding the separator is the
// command's part.
class CConfigDialog : public CDialog {
    Q_OBJECT

public:
    explicit CConfigDialog(QWidget* owner = nullptr);

    std::string m_strCompuserveDir;
    std::string m_strArchiveDir;
    std::string m_strFileCabinetDir;

protected:
    void DoDataExchange(bool save) override;

private:
    QLineEdit* m_pCompuserveDir = nullptr;
    QLineEdit* m_pArchiveDir = nullptr;
    QLineEdit* m_pFileCabinetDir = nullptr;
};
