// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "DialogUnits.h"

#include <QDialog>
#include <QRect>
#include <map>
#include <string>

class QLabel;
class QLineEdit;
class QPushButton;

// A dialog box built from its template: a fixed caption, the dialog font, a
// fixed size and a place in dialog units, and controls added in template
// order, which is also the order of the Tab key; the focus starts on the
// first of them that takes it and is enabled. Each control is known by
// its id (GetDlgItem). A dialog that carries texts exchanges them with its
// members in DoDataExchange: the fields are filled when the dialog is shown,
// and OK copies them back before it closes; Cancel copies nothing.
class CDialog : public QDialog {
    Q_OBJECT

public:
    // Place and size in dialog units; the place counts from the owner's
    // client area.
    CDialog(QWidget* owner, const char* caption, const QRect& units);

    // The control with this id, or null.
    [[nodiscard]] QWidget* GetDlgItem(int id) const;

    void accept() override;

protected:
    // Fills the fields from the members (save false) or copies the fields
    // into the members (save true). The dialog itself checks nothing here.
    virtual void DoDataExchange(bool save);

    // IDOK accepts the dialog, IDCANCEL rejects it.
    QPushButton* AddPushButton(int id, const char* text, const QRect& units, bool isDefault);
    QLineEdit* AddEdit(int id, const QRect& units);
    // A label names buddy, when given, to assistive technology.
    QLabel* AddLabel(const char* text, const QRect& units, QWidget* buddy = nullptr);

    // A field's text and a member of the program's own text: file names and
    // dates in the local 8-bit encoding, search texts in Windows-1252. A
    // field that still shows the text it was filled with gives its member's
    // bytes back unchanged, even those no encoding shows (a directory named
    // in another one); an edited field gives what was typed.
    void DDX_Text(bool save, QLineEdit* edit, std::string& member);
    void DDX_Win1252Text(bool save, QLineEdit* edit, std::string& member);
    // What DDX_Text would copy from the field into its member now.
    [[nodiscard]] std::string FieldText(const QLineEdit* edit) const;

    [[nodiscard]] CDialogBaseUnits BaseUnits() const { return m_base; }

    void showEvent(QShowEvent* event) override;

private:
    // How a member's bytes become a field's text, and back.
    struct CTextCodec {
        QString (*m_pShow)(const std::string&);
        std::string (*m_pStore)(const QString&);
    };
    // What a field was filled with: the text it showed and the bytes behind.
    struct CFilledField {
        QString m_strShown;
        std::string m_strBytes;
    };

    void Exchange(bool save, QLineEdit* edit, std::string& member, const CTextCodec& codec);
    [[nodiscard]] std::string FieldText(const QLineEdit* edit, const CTextCodec& codec) const;
    void Place(QWidget* control, int id, const QRect& units);

    CDialogBaseUnits m_base;
    std::map<const QLineEdit*, CFilledField> m_filled;
};
