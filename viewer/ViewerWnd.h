// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "MessageDetails.h"
#include "MessageHeader.h"
#include "PaintedChildWnd.h"

#include <QString>
#include <memory>
#include <string>

class CBodyEdit;
class QLineEdit;

// One message in a child window of the main frame: a painted light grey
// header with the first recipient, the sender, the message identifier and the
// date and time, and below it the whole message text. The window owns the
// records it read and deletes itself when it is closed.
class CViewerWnd : public CPaintedChildWnd {
    Q_OBJECT

public:
    // Reads the message file at `path` (native path bytes): the header
    // reader, then the details reader on the same open file, loading at most
    // SHOWN_TEXT_LENGTH bytes of the text (a longer one shows in part, with
    // a notice of what is left out after it). Throws
    // CMessageFileError, or std::bad_alloc, when the file cannot be read;
    // then no window has been made.
    explicit CViewerWnd(const std::string& path, QWidget* parent = nullptr);
    ~CViewerWnd() override;

    // Edit > Copy: copies the selection of the body, "To:" or "From:" field,
    // whichever has the focus; does nothing when the focus is elsewhere. The
    // fields keep their selections while the menu bar has the focus, so the
    // command copies the same whether it comes from the mouse or the keys.
    void OnEditCopy();

    [[nodiscard]] const CMessageHeader& Header() const { return *m_pHeader; }
    [[nodiscard]] const CMessageDetails& Details() const { return *m_pDetails; }
    [[nodiscard]] CBodyEdit* Body() const { return m_wndBody; }
    [[nodiscard]] QLineEdit* To() const { return m_wndTo; }
    [[nodiscard]] QLineEdit* From() const { return m_wndFrom; }

    // Distances of the body from the edges of the client area; the top one
    // is the height of the painted header.
    static constexpr int MARGIN_LEFT = 5;
    static constexpr int MARGIN_TOP = 65;
    static constexpr int MARGIN_RIGHT = 5;
    static constexpr int MARGIN_BOTTOM = 5;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct CRecords {
        std::unique_ptr<CMessageHeader> m_pHeader;
        std::unique_ptr<CMessageDetails> m_pDetails;
    };
    [[nodiscard]] static CRecords ReadRecords(const std::string& path);
    CViewerWnd(CRecords records, QWidget* parent);

    void OnCreate();
    void OnPaint(QPainter& painter) override;
    void OnSize(int cx, int cy) override;
    [[nodiscard]] std::vector<CPaintedText> PaintedTexts() const override;
    [[nodiscard]] QLineEdit* CreateField(int id, const QRect& rect, const std::string& text);

    std::unique_ptr<CMessageHeader> m_pHeader;
    std::unique_ptr<CMessageDetails> m_pDetails;
    CBodyEdit* m_wndBody = nullptr;
    QLineEdit* m_wndTo = nullptr;
    QLineEdit* m_wndFrom = nullptr;
    QString m_strMessageId; // "Message ID: " and the identifier, as painted
    QString m_strStamp;     // the date and time, as painted
};
