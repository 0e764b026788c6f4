// SPDX-License-Identifier: GPL-3.0-or-later
#include "Dialog.h"

#include "ResourceIds.h"
#include "Win1252.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

// Builds dialogs from template units and carries text between string members and edit fields. The
// font is set first, because the base units that scale the dialog and its controls are taken from
// it. The program's show fills the fields through DoDataExchange(false), and accept reads them
// back through DoDataExchange(true); a reject leaves the members as they were. Each fill remembers
// the text shown and the bytes behind it, so that an unedited field gives back exactly those
// bytes.
CDialog::CDialog(QWidget* owner, const char* caption, const QRect& units)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint) {
    setWindowTitle(QString::fromLatin1(caption));
    setFont(DialogFont());
    m_base = DialogBaseUnits(font());
    setFixedSize(MapDialogRect(QRect(QPoint(0, 0), units.size()), m_base).size());
    move(DialogPosition(owner, units.topLeft(), m_base));
}

QWidget* CDialog::GetDlgItem(int id) const {
    // Place stores the id as the object name, so a control placed with id 0, as labels are, cannot
    // be found here.
    return findChild<QWidget*>(QString::number(id), Qt::FindDirectChildrenOnly);
}

void CDialog::accept() {
    // The members must be filled before the base call closes the dialog, since the caller may read
    // them as soon as it returns.
    DoDataExchange(true);
    QDialog::accept();
}

void CDialog::DoDataExchange(bool /*save*/) {}

void CDialog::showEvent(QShowEvent* event) {
    // A window restored from an icon is shown again by the window system:
    // only the program's own show fills the fields.
    if (!event->spontaneous())
        DoDataExchange(false);
    QDialog::showEvent(event);
}

void CDialog::Place(QWidget* control, int id, const QRect& units) {
    if (id != 0)
        control->setObjectName(QString::number(id));
    control->setGeometry(MapDialogRect(units, m_base));
}

QPushButton* CDialog::AddPushButton(int id, const char* text, const QRect& units, bool isDefault) {
    auto* button = new QPushButton(QString::fromLatin1(text), this);
    Place(button, id, units);
    button->setDefault(isDefault);
    // accept is virtual, so OK runs the override above and its data exchange; Cancel goes straight
    // to reject.
    if (id == IDOK)
        connect(button, &QPushButton::clicked, this, &QDialog::accept);
    else if (id == IDCANCEL)
        connect(button, &QPushButton::clicked, this, &QDialog::reject);
    return button;
}

QLineEdit* CDialog::AddEdit(int id, const QRect& units) {
    auto* edit = new QLineEdit(this);
    Place(edit, id, units);
    return edit;
}

QLabel* CDialog::AddLabel(const char* text, const QRect& units, QWidget* buddy) {
    auto* label = new QLabel(QString::fromLatin1(text), this);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setBuddy(buddy);
    Place(label, 0, units);
    return label;
}

namespace {

QString ShowLocal8Bit(const std::string& member) {
    return QString::fromLocal8Bit(member);
}

std::string StoreLocal8Bit(const QString& text) {
    return text.toLocal8Bit().toStdString();
}

QString ShowWin1252(const std::string& member) {
    return QString::fromStdString(Win1252ToUtf8(member));
}

std::string StoreWin1252(const QString& text) {
    return Utf8ToWin1252(text.toStdString());
}

} // namespace

void CDialog::Exchange(bool save, QLineEdit* edit, std::string& member, const CTextCodec& codec) {
    if (save) {
        member = FieldText(edit, codec);
        return;
    }
    edit->setText(codec.m_pShow(member));
    // The text is read back from the field rather than taken from the codec, because a line edit
    // can alter what it is given, for example by cutting it to its maximum length.
    m_filled[edit] = {edit->text(), member};
}

// Compares the text with what the last fill showed, and encodes it only when they differ. A byte
// that decodes to a replacement character would be lost by encoding, but comes back intact if the
// field is unchanged. A field never filled is always encoded.
std::string CDialog::FieldText(const QLineEdit* edit, const CTextCodec& codec) const {
    const auto filled = m_filled.find(edit);
    if (filled != m_filled.end() && edit->text() == filled->second.m_strShown)
        return filled->second.m_strBytes;
    return codec.m_pStore(edit->text());
}

void CDialog::DDX_Text(bool save, QLineEdit* edit, std::string& member) {
    Exchange(save, edit, member, {ShowLocal8Bit, StoreLocal8Bit});
}

void CDialog::DDX_Win1252Text(bool save, QLineEdit* edit, std::string& member) {
    Exchange(save, edit, member, {ShowWin1252, StoreWin1252});
}

// An edited field is encoded in the local 8-bit encoding here, so this overload suits fields
// exchanged with DDX_Text.
std::string CDialog::FieldText(const QLineEdit* edit) const {
    return FieldText(edit, {ShowLocal8Bit, StoreLocal8Bit});
}
