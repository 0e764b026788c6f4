// SPDX-License-Identifier: GPL-3.0-or-later
#include "BrowserWnd.h"

#include "BrowserHost.h"
#include "BrowserTexts.h"
#include "MessageListView.h"
#include "OpenViewer.h"
#include "OperationFailureTexts.h"
#include "ResourceIds.h"
#include "ScrollRule.h"
#include "StatusTexts.h"
#include "Win1252.h"

#include <QCloseEvent>
#include <QMdiArea>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <algorithm>

namespace {

// Shows the session's list in an MDI child window with three buttons, and turns keys, clicks and
// button presses into session calls. The constructor scans first and builds the view afterwards; a
// later Rebuild scans again and puts the view back in place. Commands that open lines pass through
// RunOpening, which, like Delete and Archive, brackets its work with the host's BeginWork and
// EndWork. The user's commands and closing look at IsWorkRunning first, so none of them touches
// the entries while other work has them.
const QColor kEdgeDark(128, 128, 128);
const QColor kEdgeLight(255, 255, 255);

// The buttons' places in the band above the list: x from the left margin,
// then y, width and height.
struct CButtonPlace {
    int m_nX;
    int m_nY;
    int m_nWidth;
    int m_nHeight;
};
// Each button starts 5 pixels after the one before it ends: 0 + 80 + 5 = 85, then 85 + 55 + 5 =
// 145.
constexpr CButtonPlace MARK_CLEAR_PLACE{0, 5, 80, 25};
constexpr CButtonPlace DELETE_PLACE{85, 5, 55, 25};
constexpr CButtonPlace ARCHIVE_PLACE{145, 5, 55, 25};

void Place(QWidget* control, const CButtonPlace& place) {
    control->setGeometry(CBrowserWnd::MARGIN_LEFT + place.m_nX, place.m_nY, place.m_nWidth,
                         place.m_nHeight);
}

} // namespace

CBrowserWnd::CBrowserWnd(IBrowserHost& host, IPump& pump) : m_host(host), m_pump(pump) {
    // Qt deletes the window once a close is accepted, so anything that keeps a pointer to it for
    // later must allow for that, as closeEvent does with QPointer.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("browserWnd"));
    // Must come before OnCreate, which fills the list from the scanned entries. There is no view
    // yet, so Scan passes -1 as the top line.
    Scan();
    OnCreate();
}

CBrowserWnd::~CBrowserWnd() {
    // The view and its model read the session's list: they go before it.
    delete Client();
}

void CBrowserWnd::Scan() {
    // Read before ScanStore, which replaces the lines the index refers to.
    const int top = m_pListView != nullptr ? m_pListView->GetTopIndex() : -1;
    const CScanReport report = m_session.ScanStore(m_host.ScanSettings(), m_pump, top);
    m_host.ScanFinished(report, m_session.SkippedPane());
    m_host.SetIdleText(m_session.IdleText());
    ShowNotice();
}

// Needs the view OnCreate makes: m_pListView is used here without a test.
void CBrowserWnd::Rebuild() {
    Scan();
    // The new lines begin at the top: the view goes back to where it was.
    if (m_session.TopLine() >= 0)
        m_pListView->SetTopIndex(m_session.TopLine());
    else
        m_pListView->ShowSelected();
}

void CBrowserWnd::ShowNotice() {
    // The view is made after the first scan: it takes the notice then.
    if (m_pListView == nullptr)
        return;
    const auto& notice = m_session.Notice();
    m_pListView->SetNotice(notice ? QString::fromLocal8Bit(notice->m_strText) : QString());
}

QString CBrowserWnd::SummaryText() const {
    const std::string text = Win1252ToUtf8(m_session.SummaryText());
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

void CBrowserWnd::FocusList() {
    // Takes the focus back from a clicked button so that the keys reach the list again, but not
    // while another subwindow, such as a viewer, is the active one.
    if (m_host.ViewerArea().activeSubWindow() == this && isEnabled())
        m_pListView->setFocus(Qt::OtherFocusReason);
}

void CBrowserWnd::OnCreate() {
    setWindowTitle(QString::fromLatin1(BROWSER_TITLE));

    QWidget* client = CreateClient();
    client->setObjectName(QStringLiteral("browserClient"));

    m_pListView = new CMessageListView(m_session.List(), client);
    m_pListView->setObjectName(QStringLiteral("messageList"));
    SetControlId(*m_pListView, IDC_MESSAGE_LIST);
    m_pListView->setAccessibleName(QString::fromLatin1(LIST_ACCESSIBLE_NAME));
    m_pListView->SetDrawFont(ClientFont());
    m_pListView->setFont(ClientFont());
    connect(m_pListView, &CMessageListView::LineOpened, this, &CBrowserWnd::OnListDblClk);
    // The first press of a double-click has already toggled the line if it fell on the box.
    // DoubleClickActs answers false then, which keeps the line from being toggled straight back.
    connect(m_pListView, &CMessageListView::LineDoubleClicked, this, [this] {
        if (m_session.DoubleClickActs(m_session.List().GetCurSel()))
            OnListDblClk();
    });
    connect(m_pListView, &CMessageListView::Command, this, &CBrowserWnd::OnListCommand);
    connect(m_pListView, &CMessageListView::LinePressed, this, &CBrowserWnd::OnLinePressed);
    // The first scan leaves the list empty, so it is filled here. Later scans go through the
    // session's Rebuild, which fills it itself.
    m_session.Fill(m_pump);
    ShowNotice();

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
    Place(m_btnMarkClear, MARK_CLEAR_PLACE);
    Place(m_btnDelete, DELETE_PLACE);
    Place(m_btnArchive, ARCHIVE_PLACE);
    // In a window smaller than the margins the differences turn negative; std::max holds the size
    // at 0.
    m_pListView->setGeometry(MARGIN_LEFT, MARGIN_TOP, std::max(cx - MARGIN_LEFT - MARGIN_RIGHT, 0),
                             std::max(cy - MARGIN_TOP - MARGIN_BOTTOM, 0));
}

void CBrowserWnd::OnPaint(QPainter& painter) {
    const int w = Client()->width();
    const int h = Client()->height();

    // A sunken edge one pixel outside the list: dark along its top and left,
    // light along its right and bottom.
    const int left = MARGIN_LEFT - 1;
    const int top = MARGIN_TOP - 1;
    // The list's last column is w - MARGIN_RIGHT - 1, so this is already the first one outside it.
    // The left and top edges need the - 1 instead.
    const int right = w - MARGIN_RIGHT;
    const int bottom = h - MARGIN_BOTTOM;
    painter.setPen(kEdgeLight);
    // The light lines start one pixel in, at top + 1 and left + 1, which leaves the top right and
    // bottom left corners to the dark lines.
    painter.drawLine(right, top + 1, right, bottom - 1);
    painter.drawLine(left + 1, bottom, right, bottom);
    painter.setPen(kEdgeDark);
    painter.drawLine(left, top, left, bottom);
    painter.drawLine(left, top, right, top);
}

void CBrowserWnd::closeEvent(QCloseEvent* event) {
    if (m_host.IsWorkRunning()) {
        // The work running now uses this window: it closes right after.
        event->ignore();
        // The later close() comes through closeEvent again and goes on once no work runs. QPointer
        // turns null if the window is deleted before that.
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
    // CloseLine both tests and closes: an open folder line is done with here, and only other lines
    // go on to OpenLine. The order of the test keeps it from running during other work.
    if (m_host.IsWorkRunning() || m_session.CloseLine(m_session.List().GetCurSel()))
        return;
    const int s = m_session.List().GetCurSel();
    RunOpening(s, [this, s](const std::function<void()>& beforeSort) {
        return m_session.OpenLine(s, m_pump, beforeSort);
    });
}

void CBrowserWnd::OnListCommand(CMessageListView::ECommand command) {
    if (m_host.IsWorkRunning())
        return;
    using ECommand = CMessageListView::ECommand;
    // Taken once for the opening and closing commands. OnMarkClear and OnDelete look at the marks
    // and the selection themselves.
    const int s = m_session.List().GetCurSel();
    switch (command) {
    case ECommand::Right:
        RunOpening(s,
                   [&](const auto& beforeSort) { return m_session.Right(s, m_pump, beforeSort); });
        break;
    case ECommand::Expand:
        RunOpening(s,
                   [&](const auto& beforeSort) { return m_session.Expand(s, m_pump, beforeSort); });
        break;
    case ECommand::ExpandAll:
        RunOpening(s, [&](const auto& beforeSort) {
            return m_session.OpenAllBelow(s, m_pump, beforeSort);
        });
        break;
    case ECommand::Left:
        (void)m_session.Left(s);
        break;
    case ECommand::Collapse:
        (void)m_session.CloseLine(s);
        break;
    case ECommand::MarkClear:
        OnMarkClear();
        break;
    case ECommand::Delete:
        OnDelete();
        break;
    }
    // Left, Right and Delete can move the selection, so its line is brought into view after any
    // command.
    m_pListView->ShowSelected();
}

void CBrowserWnd::OnLinePressed(int column) {
    // Takes the pressed line to be the current one, so the view must have selected it before it
    // sends LinePressed.
    const int s = m_session.List().GetCurSel();
    // PressToggles is asked for presses off the box too, since it also records the press for
    // DoubleClickActs. During work it is skipped and the record stays as it was.
    if (m_host.IsWorkRunning() || !m_session.PressToggles(s, column))
        return;
    RunOpening(s,
               [&](const auto& beforeSort) { return m_session.ToggleLine(s, m_pump, beforeSort); });
}

void CBrowserWnd::OnMarkClear() {
    if (m_host.IsWorkRunning())
        return;
    (void)m_session.ToggleMark(m_session.List().GetCurSel());
    FocusList();
}

bool CBrowserWnd::MayChangeMarked(const char* question) {
    // Without a mark or a line there is nothing to act on, so the user is not asked at all.
    if (m_host.IsWorkRunning() || m_session.Marks().Empty() || m_session.List().GetCount() == 0)
        return false;
    return m_host.Ask(QString::fromLatin1(question));
}

void CBrowserWnd::OnDelete() {
    if (!MayChangeMarked(DELETE_QUESTION))
        return;
    m_host.BeginWork();
    const COperationReport report = m_session.DeleteMarked(m_host.FileSystem());
    // Ends the work before the message box, so the host's commands are not held back while the
    // user reads it.
    m_host.EndWork();
    if (report.Failed())
        m_host.ShowMessage(QString::fromStdString(DeleteFailedText(report)));
}

void CBrowserWnd::OnArchive() {
    if (!MayChangeMarked(ARCHIVE_QUESTION))
        return;
    m_host.BeginWork();
    // Read once, so that a failure text names the same directory the files were to go to.
    const std::string archiveDir = m_host.ArchiveDir();
    const COperationReport report = m_session.ArchiveMarked(archiveDir, m_host.FileSystem());
    m_host.EndWork();
    if (report.Failed())
        m_host.ShowMessage(QString::fromStdString(ArchiveFailedText(report, archiveDir)));
}

// Runs open as one piece of work on line s and acts on its outcome. The pump may run inside open,
// so BeginWork has to come before it.
void CBrowserWnd::RunOpening(
    int s, const std::function<COpenOutcome(const std::function<void()>&)>& open) {
    m_host.BeginWork();
    m_host.StartBlink();
    // The callback is called only when a group is opened; a correspondent line or a message opens
    // without the busy text.
    const COpenOutcome outcome =
        open([this] { m_host.SetStatusText(QString::fromLatin1(BUSY_MESSAGE)); });
    switch (outcome.m_kind) {
    case COpenOutcome::EKind::Opened:
        // Scrolls by the count of lines put in, which for OpenAllBelow covers all the levels it
        // opened.
        ScrollAfterOpening(s, outcome.m_nInserted);
        break;
    case COpenOutcome::EKind::ShowMessage:
        (void)OpenViewer(m_host.ViewerArea(), outcome.m_pEntry->Path(),
                         [this](const QString& text) { m_host.ShowMessage(text); });
        break;
    case COpenOutcome::EKind::Nothing:
        break;
    }
    m_host.StopBlink();
    // Puts the idle text back in place of the busy text, whether or not the callback set it.
    m_host.ShowIdleText();
    // The window was disabled meanwhile; a viewer just opened keeps the front.
    m_host.EndWork();
}

// The index opened still names the same line after the opening, because new lines go in below it.
// The view is moved only if the rule asks for another top line.
void CBrowserWnd::ScrollAfterOpening(int opened, int inserted) {
    const int top = m_pListView->GetTopIndex();
    const int wanted = TopIndexAfterOpening(top, m_pListView->VisibleLineCount(), opened, inserted);
    if (wanted != top)
        m_pListView->SetTopIndex(wanted);
}
