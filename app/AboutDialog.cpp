// SPDX-License-Identifier: GPL-3.0-or-later
#include "AboutDialog.h"

#include "ResourceIds.h"
#include "ResourceImages.h"

#include <QLabel>
#include <QPushButton>

namespace {

// Sets up the About box entirely in its constructor. The base dialog takes the caption and the
// rectangle in dialog units, and its helpers create the button and the two text labels. The icon
// bypasses those helpers because its size is fixed in pixels and must not scale with the dialog
// font.
constexpr const char* CAPTION = "About Quorvine";
constexpr const char* VERSION_TEXT = "Quorvine V1.0";
constexpr const char* LICENCE_TEXT = "GPL-3.0-or-later";
constexpr int ICON_SIZE = 32; // an icon control takes the size of the icon

} // namespace

CAboutDialog::CAboutDialog(QWidget* owner) : CDialog(owner, CAPTION, QRect(34, 22, 81, 88)) {
    AddPushButton(IDOK, "OK", QRect(24, 69, 32, 14), true);

    QLabel* version = AddLabel(VERSION_TEXT, QRect(15, 5, 49, 8));
    // AddLabel gives its labels no id and so no object name; the name is set here.
    version->setObjectName(QStringLiteral("version"));
    version->setAlignment(Qt::AlignHCenter | Qt::AlignTop);

    QLabel* licence = AddLabel(LICENCE_TEXT, QRect(5, 54, 71, 8));
    licence->setObjectName(QStringLiteral("licence"));
    licence->setAlignment(Qt::AlignHCenter | Qt::AlignTop);

    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("icon"));
    icon->setPixmap(ProgramIcon().pixmap(ICON_SIZE, ICON_SIZE));
    // Only the corner is mapped. With base units of 6 by 13 pixels, 30,18 becomes 45,29, while the
    // size stays 32 by 32.
    icon->setGeometry(QRect(MapDialogRect(QRect(30, 18, 0, 0), BaseUnits()).topLeft(),
                            QSize(ICON_SIZE, ICON_SIZE)));
}
