#include "BrowserWnd.h"

#include "BrowserHost.h"
#include "BrowserTexts.h"
#include "CellHeightFont.h"
#include "LineExpansion.h"
#include "LineKinds.h"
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
#include <QResizeEvent>
#include <algorithm>

namespace {

const QColor kGround(192, 192, 192);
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

constexpr const char* kControlId = "controlId";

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
    // The view and its model read the list: they go before it does.
    delete m_pClient;
}

void CBrowserWnd::Scan() {
    const CScanReport report = ScanMailStore(m_host.ScanSettings(), m_entries, m_host.Pump());
    m_index = CEntryIndex(m_entries, m_host.Pump());
    m_host.ScanFinished(report);
}

void CBrowserWnd::Fill() {
    FillCorrespondents(m_wndList, m_index, m_host.Pump());
}

void CBrowserWnd::Rebuild() {
    // The lines and the marks borrow the entries: they go first.
    m_wndList.ResetContent();
    m_marked.Clear();
    m_index = CEntryIndex();
    m_entries.clear();
    Scan();
    Fill();
}

void CBrowserWnd::OnCreate() {
    setWindowTitle(QString::fromLatin1(BROWSER_TITLE));
    m_font = CellHeightFont(QStringLiteral("Arial"), 16);

    m_pClient = new QWidget;
    m_pClient->setObjectName(QStringLiteral("browserClient"));
    m_pClient->setAttribute(Qt::WA_OpaquePaintEvent);
    m_pClient->installEventFilter(this);

    m_wndList.SetLineHeight(CGlyphListBox::DEFAULT_LINE_HEIGHT);
    m_wndList.SetGlyphWidth(CGlyphListBox::DEFAULT_GLYPH_WIDTH);
    m_pListView = new CMessageListView(m_wndList, m_pClient);
    m_pListView->setObjectName(QStringLiteral("messageList"));
    m_pListView->setProperty(kControlId, int{IDC_MESSAGE_LIST});
    m_pListView->setAccessibleName(QStringLiteral("Correspondents and messages"));
    m_pListView->SetDrawFont(m_font);
    m_pListView->setFont(m_font);
    connect(m_pListView, &CMessageListView::lineOpened, this, &CBrowserWnd::OnListDblClk);
    Fill();

    m_btnMarkClear = CreateButton(MARK_CLEAR_TEXT, IDC_MARK_CLEAR);
    m_btnDelete = CreateButton(DELETE_TEXT, IDC_DELETE);
    m_btnArchive = CreateButton(ARCHIVE_TEXT, IDC_ARCHIVE);
    connect(m_btnMarkClear, &QPushButton::clicked, this, &CBrowserWnd::OnMarkClear);
    connect(m_btnDelete, &QPushButton::clicked, this, &CBrowserWnd::OnDelete);
    connect(m_btnArchive, &QPushButton::clicked, this, &CBrowserWnd::OnArchive);

    setWidget(m_pClient);
    m_pListView->setFocus();
}

QPushButton* CBrowserWnd::CreateButton(const char* text, int id) {
    auto* button = new QPushButton(QString::fromLatin1(text), m_pClient);
    button->setProperty(kControlId, id);
    button->setFont(m_font);
    button->setAutoDefault(false);
    return button;
}

bool CBrowserWnd::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_pClient) {
        if (event->type() == QEvent::Paint) {
            OnPaint();
            return true;
        }
        if (event->type() == QEvent::Resize) {
            const QSize size = static_cast<QResizeEvent*>(event)->size();
            OnSize(size.width(), size.height());
        }
    }
    return QMdiSubWindow::eventFilter(watched, event);
}

void CBrowserWnd::OnSize(int cx, int cy) {
    Place(m_btnMarkClear, kMarkClearPlace);
    Place(m_btnDelete, kDeletePlace);
    Place(m_btnArchive, kArchivePlace);
    m_pListView->setGeometry(m_nMarginLeft, m_nMarginTop,
                             std::max(cx - m_nMarginLeft - m_nMarginRight, 0),
                             std::max(cy - m_nMarginTop - m_nMarginBottom, 0));
}

void CBrowserWnd::OnPaint() {
    QPainter painter(m_pClient);
    const int w = m_pClient->width();
    const int h = m_pClient->height();
    painter.fillRect(0, 0, w, h, kGround);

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
    if (nIDEvent != IDT_BUSY_BLINK)
        return;
    if (m_bBlink != 0) {
        m_host.SetStatusText(QString::fromLatin1(BUSY_MESSAGE));
        m_bBlink = 0;
    } else {
        m_host.SetStatusText(QString());
        m_bBlink = 1;
    }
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
    if (m_host.IsWorkRunning() || m_wndList.CollapseSelected())
        return;
    const bool listHadFocus = m_pListView->hasFocus();
    m_host.BeginWork();
    m_blinkTimer.start();
    OpenLine(m_wndList.GetCurSel());
    m_blinkTimer.stop();
    m_host.SetStatusText(QString::fromLatin1(IDLE_MESSAGE));
    m_host.EndWork();
    // The window was disabled meanwhile; a viewer just opened keeps the front.
    if (listHadFocus && m_host.ViewerArea().activeSubWindow() == this)
        m_pListView->setFocus();
}

void CBrowserWnd::OpenLine(int s) {
    if (s < 0)
        return;
    CListLine& line = *m_wndList.GetItemData(s);
    switch (line.m_nKind) {
    case LINE_CORRESPONDENT:
        ScrollAfterOpening(s, ExpandCorrespondent(m_wndList, line, m_index));
        break;
    case LINE_SENT_TO:
    case LINE_FROM: {
        const int inserted = ExpandGroup(m_wndList, line, m_index, m_marked, m_host.Pump(), [this] {
            m_host.SetStatusText(QString::fromLatin1(BUSY_MESSAGE));
        });
        ScrollAfterOpening(s, inserted);
        break;
    }
    case LINE_MESSAGE:
        (void)OpenViewer(m_host.ViewerArea(), line.m_pEntry->m_strPath,
                         [this](const QString& text) { m_host.ShowMessage(text); });
        break;
    default:
        break;
    }
}

void CBrowserWnd::ScrollAfterOpening(int opened, int inserted) {
    const int top = m_pListView->GetTopIndex();
    const int wanted = TopIndexAfterOpening(top, m_wndList.VisibleLineCount(), opened, inserted);
    if (wanted != top)
        m_pListView->SetTopIndex(wanted);
}
