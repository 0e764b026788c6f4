// SPDX-License-Identifier: GPL-3.0-or-later
#include "ImapAccountPage.h"

#include "ExportTexts.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The security choices in the combo box's order.
constexpr EImapSecurity SECURITIES[] = {EImapSecurity::Tls, EImapSecurity::StartTls};

// The edit has no parent here; the page becomes its owner once the layout row it stands in joins
// the form.
QLineEdit* MakeEdit(const char* name, const std::string& text) {
    auto* edit = new QLineEdit(QString::fromStdString(text));
    edit->setObjectName(QString::fromLatin1(name));
    return edit;
}

// A row's label whose key goes to a field that stands in a row of its own.
QLabel* BuddyLabel(const char* text, QWidget* buddy) {
    auto* label = new QLabel(QString::fromLatin1(text));
    label->setBuddy(buddy);
    return label;
}

// The counterpart of fromStdString in MakeEdit, which reads UTF-8 too, so text outside ASCII
// survives the way in and out.
std::string Utf8(const QLineEdit* edit) {
    return edit->text().toUtf8().toStdString();
}

} // namespace

// Fills the controls from the fields and ties up the signals. A row whose field stands in a nested
// layout gets its label from BuddyLabel, because QFormLayout sets a buddy by itself only when the
// field is a plain widget.
CImapAccountPage::CImapAccountPage(const CImapAccountFields& fields, QWidget* parent)
    : QGroupBox(QString::fromLatin1(UPLOAD_ACCOUNT), parent) {
    setObjectName(QStringLiteral("imapAccount"));
    auto* form = new QFormLayout(this);

    auto* serverRow = new QHBoxLayout;
    m_pServer = MakeEdit("imapServer", fields.m_strServer);
    m_pServer->setPlaceholderText(QStringLiteral("imap.example.com"));
    serverRow->addWidget(m_pServer, 1);
    m_pPort = MakeEdit("imapPort", fields.m_strPort);
    serverRow->addWidget(BuddyLabel("Po&rt:", m_pPort));
    // Five digits are enough for the highest port, 65535; a longer text that MakeEdit put in is
    // cut here.
    m_pPort->setMaxLength(5);
    m_pPort->setMaximumWidth(m_pPort->fontMetrics().horizontalAdvance(QStringLiteral("000000")) +
                             16);
    serverRow->addWidget(m_pPort);
    form->addRow(BuddyLabel("Ser&ver:", m_pServer), serverRow);

    m_pSecurity = new QComboBox;
    m_pSecurity->setObjectName(QStringLiteral("imapSecurity"));
    m_pSecurity->addItem(QString::fromLatin1(UPLOAD_SECURITY_TLS));
    m_pSecurity->addItem(QString::fromLatin1(UPLOAD_SECURITY_STARTTLS));
    // Set before the signal is connected, so that opening the page does not run OnSecurityChanged
    // and replace the port just filled in. The two items must stay in the order of SECURITIES, as
    // the index stands for the choice.
    m_pSecurity->setCurrentIndex(fields.m_security == EImapSecurity::StartTls ? 1 : 0);
    connect(m_pSecurity, &QComboBox::currentIndexChanged, this,
            &CImapAccountPage::OnSecurityChanged);
    form->addRow(QStringLiteral("Securit&y:"), m_pSecurity);

    m_pUser = MakeEdit("imapUser", fields.m_strUser);
    // As wide as the file formats' target field, so that the dialog keeps
    // its width whichever target is chosen.
    m_pUser->setMinimumWidth(320);
    form->addRow(QStringLiteral("&User name:"), m_pUser);
    // The password starts empty each time the page is made, since the fields bring none along.
    m_pPassword = MakeEdit("imapPassword", {});
    m_pPassword->setEchoMode(QLineEdit::Password);
    form->addRow(QStringLiteral("Pass&word:"), m_pPassword);
    m_pRoot = MakeEdit("imapRoot", fields.m_strRoot);
    form->addRow(QStringLiteral("&Into folder:"), m_pRoot);

    auto* caRow = new QHBoxLayout;
    // A file path is kept in the local 8-bit encoding and not in UTF-8, so it does not go through
    // MakeEdit. Fields() converts it back the same way; the two must change together.
    m_pCaFile = new QLineEdit(QString::fromLocal8Bit(fields.m_strCaFile));
    m_pCaFile->setObjectName(QStringLiteral("imapCaFile"));
    m_pCaFile->setPlaceholderText(QStringLiteral("the system's authorities"));
    caRow->addWidget(m_pCaFile, 1);
    auto* browse = new QPushButton(QStringLiteral("Brow&se..."));
    browse->setObjectName(QStringLiteral("imapCaBrowse"));
    // Push buttons in a dialog are auto-default, so Enter could otherwise open the file dialog
    // instead of pressing the dialog's own default button.
    browse->setAutoDefault(false);
    connect(browse, &QPushButton::clicked, this, &CImapAccountPage::OnBrowseCaFile);
    caRow->addWidget(browse);
    form->addRow(BuddyLabel("&CA file:", m_pCaFile), caRow);

    auto* note = new QLabel(QString::fromLatin1(UPLOAD_PASSWORD_NOTE));
    note->setObjectName(QStringLiteral("imapNote"));
    note->setWordWrap(true);
    form->addRow(note);
}

CImapAccountFields CImapAccountPage::Fields() const {
    CImapAccountFields fields;
    fields.m_strServer = Utf8(m_pServer);
    fields.m_strPort = Utf8(m_pPort);
    // An index other than 1, the -1 of an empty selection included, reads as Tls, so the array is
    // not read outside its bounds.
    fields.m_security = SECURITIES[m_pSecurity->currentIndex() == 1 ? 1 : 0];
    fields.m_strUser = Utf8(m_pUser);
    fields.m_strRoot = Utf8(m_pRoot);
    fields.m_strCaFile = m_pCaFile->text().toLocal8Bit().toStdString();
    return fields;
}

std::string CImapAccountPage::Password() const {
    return Utf8(m_pPassword);
}

// Runs the port now in the field through PortForSecurity: an empty field or the other security's
// standard port is replaced, a port of the user's own stays.
void CImapAccountPage::OnSecurityChanged(int index) {
    const EImapSecurity security = SECURITIES[index == 1 ? 1 : 0];
    m_pPort->setText(QString::fromStdString(PortForSecurity(Utf8(m_pPort), security)));
}

void CImapAccountPage::OnBrowseCaFile() {
    // The dialog starts from the file now in the field. Cancelling it returns an empty string,
    // which leaves that file in place.
    const QString chosen =
        QFileDialog::getOpenFileName(this, QString::fromLatin1(EXPORT_CAPTION), m_pCaFile->text(),
                                     QString::fromLatin1(UPLOAD_CA_FILES));
    if (!chosen.isEmpty())
        m_pCaFile->setText(chosen);
}
