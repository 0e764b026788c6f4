#include "AboutDialog.h"

#include "DialogUnits.h"
#include "ResourceImages.h"

#include <QLabel>
#include <QPushButton>

namespace {

constexpr const char* CAPTION = "About Quorvine";
constexpr const char* VERSION_TEXT = "Quorvine V1.0";
constexpr int ICON_SIZE = 32; // an icon control takes the size of the icon

} // namespace

CAboutDialog::CAboutDialog(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint) {
    setWindowTitle(QString::fromLatin1(CAPTION));
    setFont(DialogFont());
    const CDialogBaseUnits base = DialogBaseUnits(font());

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("ok"));
    ok->setDefault(true);
    ok->setGeometry(MapDialogRect(QRect(24, 69, 32, 14), base));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* version = new QLabel(QString::fromLatin1(VERSION_TEXT), this);
    version->setObjectName(QStringLiteral("version"));
    version->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    version->setGeometry(MapDialogRect(QRect(15, 5, 49, 8), base));

    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("icon"));
    icon->setPixmap(ProgramIcon().pixmap(ICON_SIZE, ICON_SIZE));
    icon->setGeometry(
        QRect(MapDialogRect(QRect(30, 18, 0, 0), base).topLeft(), QSize(ICON_SIZE, ICON_SIZE)));

    setFixedSize(MapDialogRect(QRect(0, 0, 81, 88), base).size());
    move(DialogPosition(owner, QPoint(34, 22), base));
}
