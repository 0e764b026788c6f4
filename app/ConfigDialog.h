// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Dialog.h"

#include <string>

class QFileSystemModel;

// Options > Configure Directories ("Quorvine Configuration"): the three
// directories, each in a field of its own. On screen the fields stand as
// Compuserve, File Cabinet, Archive directory; the Tab order, as the template
// gives it, runs OK, Cancel, Compuserve, Archive, File Cabinet, and the focus
// starts on OK. The texts are taken as typed: adding the separator is the
// command's part. Long paths fit: each field completes directory names as
// they are typed and shows its whole text as its tooltip, and the dialog
// can be widened, the fields stretching with it. It opens at its template's
// width, or wider when the window manager's title bar needs more for the
// caption.
class CConfigDialog : public CDialog {
    Q_OBJECT

public:
    explicit CConfigDialog(QWidget* owner = nullptr);

    std::string m_strCompuserveDir;
    std::string m_strArchiveDir;
    std::string m_strFileCabinetDir;

protected:
    void DoDataExchange(bool save) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    // A field that completes directory names from m_pDirectories.
    [[nodiscard]] QLineEdit* AddDirectoryEdit(int id, const QRect& units);
    // Once the window manager's frame is known: wide enough for the caption.
    void FitCaption();

    QFileSystemModel* m_pDirectories; // the file system's directories
    QLineEdit* m_pCompuserveDir = nullptr;
    QLineEdit* m_pArchiveDir = nullptr;
    QLineEdit* m_pFileCabinetDir = nullptr;
    int m_nTemplateWidth = 0; // the dialog's width as its template gives it
    int m_nFieldWidth = 0;    // a field's width then
    bool m_bCaptionFitted = false;
};
