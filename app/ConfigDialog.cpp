// SPDX-License-Identifier: GPL-3.0-or-later
#include "ConfigDialog.h"

#include "CaptionWidth.h"
#include "ResourceIds.h"

#include <QCompleter>
#include <QFileSystemModel>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QLineEdit>
#include <QResizeEvent>

// Lays out three directory fields and lets the dialog grow sideways only. The constructor records
// the width of the dialog and of a field as built, and each resize adds the dialog's gain to that
// field width, so repeated resizing does not drift. One directory model serves the completers of
// all three fields. The caption is fitted once, by the first move or resize that finds the window
// visible and framed, and the widening it may cause stretches the fields through the same resize
// handler.
CConfigDialog::CConfigDialog(QWidget* owner)
    : CDialog(owner, "Quorvine Configuration", QRect(60, 80, 117, 123)),
      m_pDirectories(new QFileSystemModel(this)) {
    m_pDirectories->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    m_pDirectories->setRootPath(QString());
    // Tab order follows creation order, so moving these calls changes it. Each field is made
    // before its label, which needs it as buddy.
    AddPushButton(IDOK, "OK", QRect(5, 100, 50, 14), true);
    AddPushButton(IDCANCEL, "Cancel", QRect(60, 100, 50, 14), false);
    m_pCompuserveDir = AddDirectoryEdit(IDC_COMPUSERVE_DIR, QRect(5, 15, 105, 13));
    AddLabel("Compuserve Directory:", QRect(5, 3, 75, 8), m_pCompuserveDir);
    m_pArchiveDir = AddDirectoryEdit(IDC_ARCHIVE_DIR, QRect(5, 77, 105, 12));
    AddLabel("Archive Directory:", QRect(6, 65, 60, 8), m_pArchiveDir);
    m_pFileCabinetDir = AddDirectoryEdit(IDC_FILE_CABINET_DIR, QRect(5, 46, 105, 12));
    AddLabel("File Cabinet Directory:", QRect(6, 35, 74, 8), m_pFileCabinetDir);

    // Wider, never narrower or higher than the template.
    m_nTemplateWidth = width();
    m_nFieldWidth = m_pCompuserveDir->width();
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint, false);
    // The base constructor fixed both limits at the template's size; the minimum stays there and
    // only the maximum width is freed.
    setMinimumSize(size());
    setMaximumSize(QWIDGETSIZE_MAX, height());
}

QLineEdit* CConfigDialog::AddDirectoryEdit(int id, const QRect& units) {
    QLineEdit* edit = AddEdit(id, units);
    edit->setCompleter(new QCompleter(m_pDirectories, edit));
    connect(edit, &QLineEdit::textChanged, edit, &QWidget::setToolTip);
    return edit;
}

void CConfigDialog::DoDataExchange(bool save) {
    DDX_Text(save, m_pCompuserveDir, m_strCompuserveDir);
    DDX_Text(save, m_pArchiveDir, m_strArchiveDir);
    DDX_Text(save, m_pFileCabinetDir, m_strFileCabinetDir);
}

void CConfigDialog::resizeEvent(QResizeEvent* event) {
    CDialog::resizeEvent(event);
    for (QLineEdit* field : {m_pCompuserveDir, m_pArchiveDir, m_pFileCabinetDir})
        field->resize(m_nFieldWidth + width() - m_nTemplateWidth, field->height());
    FitCaption();
}

void CConfigDialog::moveEvent(QMoveEvent* event) {
    CDialog::moveEvent(event);
    FitCaption();
}

void CConfigDialog::FitCaption() {
    const QRect outer = frameGeometry();
    const QRect inner = geometry();
    // Equal rectangles mean that no frame has been put around the window yet, so a later move or
    // resize event tries again.
    if (m_bCaptionFitted || !isVisible() || outer == inner)
        return;
    // Set before the resize below, which comes back here through resizeEvent; it also lets the
    // user narrow the dialog afterwards.
    m_bCaptionFitted = true;
    const CFrameExtents frame{inner.left() - outer.left(), outer.right() - inner.right(),
                              inner.top() - outer.top(), outer.bottom() - inner.bottom()};
    // The window manager's title font is its own: the system's, in bold,
    // is taken to be no narrower.
    QFont title = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    title.setBold(true);
    const int caption = QFontMetrics(title).horizontalAdvance(windowTitle());
    // With a caption of 200 pixels, a top of 30 and the other sides 5, this is 200 + 5 * 25 - 10 =
    // 315.
    const int wanted = ClientWidthForCaption(caption, frame);
    if (wanted > width())
        resize(wanted, height());
}
