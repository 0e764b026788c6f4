#include "BrowserWnd.h"

#include "BrowserHost.h"
#include "BrowserTexts.h"
#include "BusyBlink.h"
#include "MessageListView.h"
#include "OpenViewer.h"
#include "ResourceIds.h"
#include "ScrollRule.h"
#include "StatusTexts.h"
#include "TimerIds.h"

#include <QCloseEvent>
#include <QMdiArea>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <algorithm>

namespace {

const QColor kEdgeDark(128, 128, 128);
const QColor kEdgeLight(255, 255, 255);

// The buttons' places in the band above the list: x from the left margin,
// then y, width and height.
struct CButtonPlace {
    int x;
    int y;
    int width;
    int height;
};
constexpr CButtonPlace kMarkClearPlace{0, 5, 80, 25};
constexpr CButtonPlace kDeletePlace{85, 5, 55, 25};
constexpr CButtonPlace kArchivePlace{145, 5, 55, 25};

void Place(QWidget* control, const CButtonPlace& place) {
    control->setGeometry(CBrowserWnd::m_nMarginLeft + place.x, place.y, place.width, place.height);
}

} // namespace

CBrowserWnd::CBrowserWnd(IBrowserHost& host) : m_host(host) {
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("browserWnd"));
    m_blinkTimer.setInterval(BUSY_BLINK_INTERVAL_MS);
    connect(&m_blinkTimer, &QTimer::timeout, this, [this] { OnTimer(IDT_BUSY_BLINK); });
    Scan();
    OnCreate();
}

CBrowserWnd::~CBrowserWnd() {
    // The view and its model read the session's list: they go before it.
    delete Client();
}

void CBrowserWnd::Scan() {
    const CScanReport report = m_session.Scan(m_host.ScanSettings(), m_host.Pump());
    m_host.ScanFinished(report);
}

void CBrowserWnd::Rebuild() {
    Scan();
    m_session.Fill(m_host.Pump());
}

void CBrowserWnd::OnCreate() {
    setWindowTitle(QString::fromLatin1(BROWSER_TITLE));

    QWidget* client = CreateClient();
    client->setObjectName(QStringLiteral("browserClient"));

    CMessageList& list = m_session.List();
    list.SetLineHeight(CGlyphListBox::DEFAULT_LINE_HEIGHT);
    list.SetGlyphWidth(CGlyphListBox::DEFAULT_GLYPH_WIDTH);
    m_pListView = new CMessageListView(list, client);
    m_pListView->setObjectName(QStringLiteral("messageList"));
    SetControlId(*m_pListView, IDC_MESSAGE_LIST);
    m_pListView->setAccessibleName(QStringLiteral("Correspondents and messages"));
    m_pListView->SetDrawFont(ClientFont());
    m_pListView->setFont(ClientFont());
    connect(m_pListView, &CMessageListView::lineOpened, this, &CBrowserWnd::OnListDblClk);
    m_session.Fill(m_host.Pump());

    m_btnMarkClear = CreateButton(MARK_CLEAR_TEXT, IDC_MARK_CLEAR);
    m_btnDelete = CreateButton(DELETE_TEXT, IDC_DELETE);
    m_btnArchive = CreateButton(ARCHIVE_TEXT, IDC_ARCHIVE);
    connect(m_btnMarkClear, &QPushButton::clicked, this, &CBrowserWnd::OnMarkClear);
    connect(m_btnDelete, &QPushButton::clicked, this, &CBrowserWnd::OnDelete);
    connect(m_btnArchive, &QPushButton::clicked, this, &CBrowserWnd::OnArchive);

    setWidget(client);
    m_pListView->setFocus();
}

QPushButton* CBrowserWnd::CreateButton(const char* text, int id) {
    auto* button = new QPushButton(QString::fromLatin1(text), Client());
    SetControlId(*button, id);
    button->setFont(ClientFont());
    button->setAutoDefault(false);
    return button;
}

void CBrowserWnd::OnSize(int cx, int cy) {
    Place(m_btnMarkClear, kMarkClearPlace);
    Place(m_btnDelete, kDeletePlace);
    Place(m_btnArchive, kArchivePlace);
    m_pListView->setGeometry(m_nMarginLeft, m_nMarginTop,
                             std::max(cx - m_nMarginLeft - m_nMarginRight, 0),
                             std::max(cy - m_nMarginTop - m_nMarginBottom, 0));
}

void CBrowserWnd::OnPaint(QPainter& painter) {
    const int w = Client()->width();
    const int h = Client()->height();

    // A sunken edge one pixel outside the list: dark along its top and left,
    // light along its right and bottom.
    const int left = m_nMarginLeft - 1;
    const int top = m_nMarginTop - 1;
    const int right = w - m_nMarginRight;
    const int bottom = h - m_nMarginBottom;
    painter.setPen(kEdgeLight);
    painter.drawLine(right, top + 1, right, bottom - 1);
    painter.drawLine(left + 1, bottom, right, bottom);
    painter.setPen(kEdgeDark);
    painter.drawLine(left, top, left, bottom);
    painter.drawLine(left, top, right, top);
}

void CBrowserWnd::OnTimer(int nIDEvent) {
    if (nIDEvent == IDT_BUSY_BLINK)
        m_host.SetStatusText(QString::fromLatin1(BusyBlinkTick(m_bBlink)));
}

void CBrowserWnd::closeEvent(QCloseEvent* event) {
    if (m_host.IsWorkRunning()) {
        // The work running now uses this window: it closes right after.
        event->ignore();
        m_host.AfterWork([window = QPointer<CBrowserWnd>(this)] {
            if (window)
                window->close();
        });
        return;
    }
    m_host.OnBrowserClosed();
    QMdiSubWindow::closeEvent(event);
}

void CBrowserWnd::OnListDblClk() {
    if (m_host.IsWorkRunning() || m_session.CloseLine(m_session.List().GetCurSel()))
        return;
    const bool listHadFocus = m_pListView->hasFocus();
    m_host.BeginWork();
    m_blinkTimer.start();
    OpenLine(m_session.List().GetCurSel());
    m_blinkTimer.stop();
    m_host.SetStatusText(QString::fromLatin1(IDLE_MESSAGE));
    m_host.EndWork();
    // The window was disabled meanwhile; a viewer just opened keeps the front.
    if (listHadFocus && m_host.ViewerArea().activeSubWindow() == this)
        m_pListView->setFocus();
}

void CBrowserWnd::OpenLine(int s) {
    const COpenOutcome outcome = m_session.OpenLine(
        s, m_host.Pump(), [this] { m_host.SetStatusText(QString::fromLatin1(BUSY_MESSAGE)); });
    switch (outcome.kind) {
    case COpenOutcome::EKind::Opened:
        ScrollAfterOpening(s, outcome.inserted);
        break;
    case COpenOutcome::EKind::ShowMessage:
        (void)OpenViewer(m_host.ViewerArea(), outcome.entry->m_strPath,
                         [this](const QString& text) { m_host.ShowMessage(text); });
        break;
    case COpenOutcome::EKind::Nothing:
        break;
    }
}

void CBrowserWnd::ScrollAfterOpening(int opened, int inserted) {
    const int top = m_pListView->GetTopIndex();
    const int wanted =
        TopIndexAfterOpening(top, m_session.List().VisibleLineCount(), opened, inserted);
    if (wanted != top)
        m_pListView->SetTopIndex(wanted);
}
