// SPDX-License-Identifier: GPL-3.0-or-later
#include "ViewerWnd.h"

#include "BodyEdit.h"
#include "CountText.h"
#include "DesktopColours.h"
#include "MessageFile.h"
#include "ResourceIds.h"
#include "ViewerContents.h"
#include "ViewerTexts.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPainter>
#include <algorithm>

namespace {

// Positions of the painted texts: the top left corner of each text's cell.
constexpr QPoint TO_LABEL(20, 9);
constexpr QPoint FROM_LABEL(5, 39);
constexpr QPoint MESSAGE_ID(265, 9);
constexpr QPoint STAMP(265, 39);

// The two one-line fields, left, top, right and bottom (right and bottom
// exclusive).
const QRect kToRect(QPoint(45, 5), QPoint(255 - 1, 30 - 1));
const QRect kFromRect(QPoint(45, 35), QPoint(255 - 1, 60 - 1));

QString FromUtf8(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A window title treats "[*]" as the place of the modified mark; doubled,
// it shows as itself, so a subject is shown exactly as it stands.
QString LiteralTitle(QString title) {
    return title.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
}

// The notice after a text shown in part, as a paragraph of its own.
std::u16string ShownInPartNotice(std::uint64_t leftOut) {
    const QString notice = QString::fromLatin1(SHOWN_IN_PART)
                               .arg(SHOWN_TEXT_LENGTH >> 20)
                               .arg(QString::fromStdString(GroupedCount(leftOut)));
    return u"\r\n\r\n" + notice.toStdU16String();
}

bool IsFocusOutToMenuBar(const QEvent& event) {
    return event.type() == QEvent::FocusOut &&
           static_cast<const QFocusEvent&>(event).reason() == Qt::MenuBarFocusReason;
}

} // namespace

CViewerWnd::CRecords CViewerWnd::ReadRecords(const std::string& path) {
    CMessageFile file(path);
    CRecords records;
    records.m_pHeader = std::make_unique<CMessageHeader>(file);
    records.m_pDetails = std::make_unique<CMessageDetails>(file, EPartContents::LoadShown);
    return records;
}

// The file is read before the window itself is made, so that a file that
// cannot be read leaves no window behind.
CViewerWnd::CViewerWnd(const std::string& path, QWidget* parent)
    : CViewerWnd(ReadRecords(path), parent) {}

CViewerWnd::CViewerWnd(CRecords records, QWidget* parent)
    : CPaintedChildWnd(parent), m_pHeader(std::move(records.m_pHeader)),
      m_pDetails(std::move(records.m_pDetails)) {
    setAttribute(Qt::WA_DeleteOnClose);
    OnCreate();
}

CViewerWnd::~CViewerWnd() = default;

void CViewerWnd::OnCreate() {
    CViewerContents contents = MakeViewerContents(*m_pHeader, *m_pDetails);
    setWindowTitle(LiteralTitle(FromUtf8(contents.m_strTitle)));
    m_strMessageId = FromUtf8(contents.m_strMessageId);
    m_strStamp = FromUtf8(contents.m_strStamp);

    // The client area: the painted header, the fields and the body.
    QWidget* client = CreateClient();
    m_wndBody = new CBodyEdit(client);
    SetControlId(*m_wndBody, IDC_BODY);
    m_wndBody->setFont(ClientFont());
    if (contents.m_nBodyLeftOut > 0)
        contents.m_strBody += ShownInPartNotice(contents.m_nBodyLeftOut);
    m_wndBody->ShowText(std::move(contents.m_strBody));

    m_wndTo = CreateField(IDC_TO, kToRect, contents.m_strTo);
    m_wndFrom = CreateField(IDC_FROM, kFromRect, contents.m_strFrom);
    // The fields' labels are painted: a reader is given them as names.
    m_wndBody->setAccessibleName(QString::fromLatin1(BODY_SPOKEN));
    m_wndTo->setAccessibleName(QString::fromLatin1(TO_SPOKEN));
    m_wndFrom->setAccessibleName(QString::fromLatin1(FROM_SPOKEN));

    setWidget(client);
    m_wndBody->setFocus();
}

QLineEdit* CViewerWnd::CreateField(int id, const QRect& rect, const std::string& text) {
    auto* field = new QLineEdit(Client());
    SetControlId(*field, id);
    field->setGeometry(rect);
    field->setFont(ClientFont());
    field->setText(FromUtf8(text));
    field->setCursorPosition(0); // show the start of a long address
    field->installEventFilter(this);
    return field;
}

bool CViewerWnd::eventFilter(QObject* watched, QEvent* event) {
    if ((watched == m_wndTo || watched == m_wndFrom) && IsFocusOutToMenuBar(*event)) {
        // A menu opened from the keyboard takes the focus to the menu bar,
        // and a one-line field would drop its selection: it keeps it, as for
        // a menu opened with the mouse, so that Edit > Copy finds it there.
        QFocusEvent toMenu(QEvent::FocusOut, Qt::PopupFocusReason);
        QCoreApplication::sendEvent(watched, &toMenu);
        return true;
    }
    return CPaintedChildWnd::eventFilter(watched, event);
}

void CViewerWnd::OnPaint(QPainter& painter) {
    painter.setFont(ClientFont());
    painter.setPen(PaintedText(Client()->palette()));

    // The positions name the top of each text's cell; Qt draws from the
    // baseline.
    const int ascent = QFontMetrics(ClientFont(), Client()).ascent();
    const auto draw = [&](QPoint at, const QString& text) {
        painter.drawText(at.x(), at.y() + ascent, text);
    };
    draw(TO_LABEL, QStringLiteral("To:"));
    draw(FROM_LABEL, QStringLiteral("From:"));
    draw(MESSAGE_ID, m_strMessageId);
    draw(STAMP, m_strStamp);
}

std::vector<CPaintedText> CViewerWnd::PaintedTexts() const {
    const QFontMetrics metrics(ClientFont(), Client());
    const auto at = [&](QPoint corner, const QString& text) {
        return QRect(corner, QSize(metrics.horizontalAdvance(text), metrics.height()));
    };
    // The identifier is painted with its label; the date alone.
    return {{m_strMessageId, at(MESSAGE_ID, m_strMessageId)},
            {QString::fromLatin1(DATE_SPOKEN).arg(m_strStamp), at(STAMP, m_strStamp)}};
}

void CViewerWnd::OnSize(int cx, int cy) {
    m_wndBody->setGeometry(MARGIN_LEFT, MARGIN_TOP, std::max(0, cx - (MARGIN_LEFT + MARGIN_RIGHT)),
                           std::max(0, cy - (MARGIN_TOP + MARGIN_BOTTOM)));
}

void CViewerWnd::OnEditCopy() {
    QWidget* focus = QApplication::focusWidget();
    if (focus == m_wndBody)
        m_wndBody->copy();
    else if (focus == m_wndTo)
        m_wndTo->copy();
    else if (focus == m_wndFrom)
        m_wndFrom->copy();
}
