// SPDX-License-Identifier: GPL-3.0-or-later
#include "MainFrame.h"

#include "Accelerators.h"
#include "AppTexts.h"
#include "BrowserWnd.h"
#include "LockKeys.h"
#include "MailBrowserApp.h"
#include "ResourceImages.h"
#include "SkippedFilesNotice.h"
#include "StatusBar.h"
#include "TimerIds.h"
#include "ViewerWnd.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QWindow>
#include <algorithm>
#include <filesystem>
#include <limits>
#include <system_error>

namespace {

std::int16_t ToCoordinate(int value) {
    return static_cast<std::int16_t>(std::clamp<int>(
        value, std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::max()));
}

CWindowRect ToWindowRect(const QRect& rect) {
    // Right and bottom are the coordinates just past the window.
    return CWindowRect{ToCoordinate(rect.x()), ToCoordinate(rect.y()),
                       ToCoordinate(rect.x() + rect.width()),
                       ToCoordinate(rect.y() + rect.height())};
}

QRect ToQRect(const CWindowRect& rect) {
    return QRect(rect.m_nLeft, rect.m_nTop, rect.m_nRight - rect.m_nLeft,
                 rect.m_nBottom - rect.m_nTop);
}

// Device pixels per logical pixel. The program runs with one scale factor
// for all screens, so the primary screen's holds everywhere.
double PixelRatio() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->devicePixelRatio() : 1.0;
}

// Every screen's area without panels, in device pixels.
std::vector<CWindowRect> ScreenRects(std::size_t& primary) {
    std::vector<CWindowRect> rects;
    primary = 0;
    const QList<QScreen*> screens = QGuiApplication::screens();
    for (QScreen* screen : screens) {
        if (screen == QGuiApplication::primaryScreen()) {
            primary = rects.size();
        }
        rects.push_back(ToDevicePixels(ToWindowRect(screen->availableGeometry()), PixelRatio()));
    }
    return rects;
}

std::string WorkingDirectory() {
    std::error_code error;
    const std::filesystem::path cwd = std::filesystem::current_path(error);
    // Without a readable working directory the file is looked for relative
    // to whatever directory the process is in.
    return error ? std::string(".") : cwd.string();
}

// The help page that tells of a child window of this kind, or of the main
// window when none is active.
QString HelpPageFor(const QMdiSubWindow* child) {
    if (qobject_cast<const CBrowserWnd*>(child) != nullptr) {
        return QStringLiteral("browser.html");
    }
    if (qobject_cast<const CViewerWnd*>(child) != nullptr) {
        return QStringLiteral("viewer.html");
    }
    return QStringLiteral("mainwindow.html");
}

bool InWindow(QObject* watched, const QWidget* window) {
    const auto* widget = qobject_cast<QWidget*>(watched);
    return widget != nullptr && widget->window() == window;
}

} // namespace

CMainFrame::CMainFrame(CEventPump& pump)
    : m_pump(pump), m_settings(WorkingDirectory()), m_options(m_settings, m_flags, m_work, *this) {
    setObjectName(QStringLiteral("mainFrame"));
    setWindowTitle(QString::fromLatin1(MAIN_WINDOW_TITLE));
    setWindowIcon(ProgramIcon());

    m_busyTimer.setInterval(BUSY_BLINK_INTERVAL_MS);
    connect(&m_busyTimer, &QTimer::timeout, this, [this] { OnTimer(IDT_BUSY_BLINK); });

    OnCreate();
}

CMainFrame::~CMainFrame() {
    qApp->removeEventFilter(this);
    // The child windows go after this object's own members: their last
    // activation changes must not reach updateMenus.
    disconnect(m_mdiArea, nullptr, this, nullptr);
}

void CMainFrame::OnCreate() {
    m_mdiArea = new QMdiArea(this);
    m_mdiArea->setObjectName(QStringLiteral("mdiArea"));
    m_mdiArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_mdiArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(m_mdiArea);
    // The bars are toggled from the View menu only.
    setContextMenuPolicy(Qt::NoContextMenu);

    createActions();
    createAccelerators();
    createMenus();
    createToolBar();
    createStatusBar();
    connect(m_mdiArea, &QMdiArea::subWindowActivated, this, &CMainFrame::updateMenus);
    // Back on the browser (a viewer closed, another child left): its list
    // takes the keys again.
    connect(m_mdiArea, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* window) {
        if (window != nullptr && window == m_pBrowserWnd && !IsWorkRunning())
            m_pBrowserWnd->FocusList();
    });
    updateMenus();

    // The frame's keys come before those of the focused control, and key
    // events tell the lock keys' states.
    qApp->installEventFilter(this);

    readSettings();
}

void CMainFrame::readSettings() {
    std::size_t primary = 0;
    const std::vector<CWindowRect> screens = ScreenRects(primary);
    m_settings.FitWindowOnScreen(screens, primary);
    placeWindow(m_settings.Placement().m_rect);
}

void CMainFrame::ShowAtStart() {
    // Shown in the normal state first, and maximised once it stands at the
    // stored rectangle, so that the window system restores it there.
    m_bMaximiseWhenPlaced = m_settings.Placement().m_bMaximised;
    show();
}

void CMainFrame::placeWindow(const CWindowRect& stored) {
    // Until the window manager has framed the window its margins are not
    // known: the client takes the outer rectangle for now, and the window
    // is corrected once it is shown (checkPlacement).
    m_placeAt = ToQRect(ToLogicalPixels(stored, PixelRatio()));
    m_nPlacementTries = 0;
    setGeometry(m_placeAt.value());
}

void CMainFrame::checkPlacement() {
    if (!m_placeAt || windowHandle() == nullptr || !windowHandle()->isExposed() ||
        windowState() != Qt::WindowNoState) {
        return;
    }
    const QRect frame = frameGeometry();
    if (frame != m_placeAt.value() && m_nPlacementTries < MAX_PLACEMENT_TRIES) {
        ++m_nPlacementTries;
        setGeometry(ToQRect(ClientForOuter(ToWindowRect(m_placeAt.value()),
                                           ToWindowRect(geometry()), ToWindowRect(frame))));
        return;
    }
    // Placed, or the window manager keeps it elsewhere: it stays there.
    m_placeAt.reset();
    if (m_bMaximiseWhenPlaced) {
        m_bMaximiseWhenPlaced = false;
        setWindowState(windowState() | Qt::WindowMaximized);
    }
    m_options.ReportSettingsRead();
}

bool CMainFrame::event(QEvent* event) {
    const bool handled = QMainWindow::event(event);
    if (event->type() == QEvent::Move || event->type() == QEvent::Resize) {
        checkPlacement();
    }
    return handled;
}

void CMainFrame::OnClose() {
    writeSettings();
    m_placeAt.reset();
    // The help window goes with the main window.
    for (QWidget* window : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (window->isWindow()) {
            window->close();
        }
    }
}

void CMainFrame::writeSettings() {
    CWindowPlacement placement = m_settings.Placement();
    placement.m_bMaximised = isMaximized();
    if (!placement.m_bMaximised) {
        // Closed before the window manager let it reach its place: the place
        // it was going to is where it stands for the user.
        const QRect outer = m_placeAt.value_or(frameGeometry());
        placement.m_rect = ToDevicePixels(ToWindowRect(outer), PixelRatio());
    }
    // The placement is no value the user typed, and the window is going: a
    // failed write shows nothing, and the window closes all the same.
    (void)m_settings.SavePlacement(placement);
}

bool CMainFrame::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::Expose:
        if (watched == windowHandle()) {
            // Framed and mapped: the frame's margins are known now.
            QTimer::singleShot(0, this, &CMainFrame::checkPlacement);
        }
        break;
    case QEvent::ShortcutOverride: {
        // A control of this window that would take one of the frame's keys
        // itself (a text field's Ctrl+V) does not get it: the key goes to
        // the frame's command. Dialogs are windows of their own and keep
        // their keys.
        auto* key = static_cast<QKeyEvent*>(event);
        if (!InWindow(watched, this)) {
            break;
        }
        if (AcceleratorCommand(key->keyCombination())) {
            key->ignore();
            return true;
        }
        // The client area's keys come as key presses, below: no control and
        // no child window's own shortcut (its system menu's Close) takes them.
        if (MdiKeyFor(key->keyCombination())) {
            key->accept();
            return true;
        }
        break;
    }
    case QEvent::KeyPress:
        if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape && IsBusyIndicationRunning() &&
            InWindow(watched, this)) {
            RequestStop();
            return true;
        }
        if (InWindow(watched, this)) {
            const QKeyCombination key = static_cast<QKeyEvent*>(event)->keyCombination();
            if (const auto action = MdiKeyFor(key)) {
                OnMdiKey(*action);
                return true;
            }
            if (key == QKeyCombination(Qt::Key_F1)) {
                OnHelp();
                return true;
            }
        }
        [[fallthrough]];
    case QEvent::KeyRelease:
        if (event->spontaneous() && QGuiApplication::platformName() == QLatin1String("xcb")) {
            m_statusBar->SetLockKeys(
                LockKeysFromX11State(static_cast<QKeyEvent*>(event)->nativeModifiers()));
        }
        break;
    default:
        break;
    }
    return QMainWindow::eventFilter(watched, event);
}

QMdiSubWindow* CMainFrame::activeMdiChild() const {
    // The current child stays current while another program has the focus.
    return m_mdiArea->currentSubWindow();
}

void CMainFrame::SetStatusText(const QString& text) {
    m_statusBar->SetWindowText(text);
}

void CMainFrame::SetIdleText(const std::string& text) {
    m_status.SetIdleText(text);
}

void CMainFrame::ShowIdleText() {
    SetStatusText(QString::fromLocal8Bit(m_status.IdleText()));
}

void CMainFrame::StartBlink() {
    m_busyTimer.start();
}

void CMainFrame::StopBlink() {
    m_busyTimer.stop();
}

QString CMainFrame::StatusText() const {
    return m_statusBar->GetWindowText();
}

void CMainFrame::StartBusyIndication() {
    m_status.SetReadingMail(true);
    StartBlink();
    QApplication::setOverrideCursor(Qt::BusyCursor);
    m_statusBar->ShowProgress(true);
    m_pump.SetProgressSink(
        [this](std::size_t done, std::size_t total) { m_statusBar->SetProgress(done, total); });
}

void CMainFrame::StopBusyIndication() {
    StopBlink();
    m_status.SetReadingMail(false);
    m_pump.SetProgressSink({});
    m_statusBar->ShowProgress(false);
    QApplication::restoreOverrideCursor();
    ShowIdleText();
}

void CMainFrame::RequestStop() {
    if (IsBusyIndicationRunning())
        m_pump.SetStopRequested(true);
}

void CMainFrame::QuietBusyText() {
    StopBlink();
    SetStatusText(QString());
}

void CMainFrame::OnTimer(int nIDEvent) {
    if (nIDEvent == IDT_BUSY_BLINK) {
        SetStatusText(QString::fromLatin1(m_status.Blink().Tick()));
    }
}

void CMainFrame::OnWindowCascade() {
    const QList<QMdiSubWindow*> children = arrangeableChildren();
    if (children.isEmpty()) {
        return;
    }
    // One caption further right and down for each window.
    QStyleOptionTitleBar caption;
    caption.initFrom(children.front());
    const int step = children.front()->style()->pixelMetric(QStyle::PM_TitleBarHeight, &caption,
                                                            children.front()) +
                     children.front()->style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth,
                                                            nullptr, children.front());
    const QList<QRect> places = CascadeRects(children.size(), arrangeArea(), step);
    // The active child ends in front, the others behind it by how recently
    // they were active.
    for (qsizetype i = 0; i < children.size(); ++i) {
        QMdiSubWindow* child = children[children.size() - 1 - i];
        child->setGeometry(places[i]);
        child->raise();
    }
}

void CMainFrame::OnWindowTileHorz() {
    tileChildren(TileDirection::Horizontal);
}

void CMainFrame::OnWindowTileVert() {
    tileChildren(TileDirection::Vertical);
}

QList<QMdiSubWindow*> CMainFrame::arrangeableChildren() const {
    QList<QMdiSubWindow*> children;
    const QList<QMdiSubWindow*> history =
        m_mdiArea->subWindowList(QMdiArea::ActivationHistoryOrder);
    for (auto it = history.rbegin(); it != history.rend(); ++it) {
        if (!(*it)->isHidden() && !(*it)->isMinimized()) {
            children.append(*it);
        }
    }
    for (QMdiSubWindow* child : children) {
        if (child->isMaximized()) {
            child->showNormal();
        }
    }
    return children;
}

QRect CMainFrame::arrangeArea() const {
    // The client area as it is once the children fit it: without scroll
    // bars, and from its unscrolled origin.
    m_mdiArea->horizontalScrollBar()->setValue(0);
    m_mdiArea->verticalScrollBar()->setValue(0);
    return QRect(QPoint(0, 0), m_mdiArea->contentsRect().size());
}

void CMainFrame::tileChildren(TileDirection direction) {
    const QList<QMdiSubWindow*> children = arrangeableChildren();
    const QList<QRect> places = TileRects(children.size(), arrangeArea(), direction);
    for (qsizetype i = 0; i < children.size(); ++i) {
        children[i]->setGeometry(places[i]);
    }
}

void CMainFrame::OnEditCopy() {
    if (auto* viewer = qobject_cast<CViewerWnd*>(activeMdiChild())) {
        viewer->OnEditCopy();
    }
}

void CMainFrame::OnMdiKey(MdiKeyAction action) {
    switch (action) {
    case MdiKeyAction::CloseChild:
        if (QMdiSubWindow* child = activeMdiChild()) {
            child->close();
        }
        break;
    case MdiKeyAction::NextChild:
        m_mdiArea->activateNextSubWindow();
        break;
    case MdiKeyAction::PreviousChild:
        m_mdiArea->activatePreviousSubWindow();
        break;
    }
}

void CMainFrame::OnHelp() {
    theApp().ShowHelp(HelpPageUrl(HelpPageFor(activeMdiChild())));
}

void CMainFrame::OnCommand(CommandId id) {
    switch (id) {
    case ID_FILE_NEW:
        theApp().OnFileNew();
        break;
    case ID_FILE_OPEN:
        theApp().OnFileOpen();
        break;
    case ID_EDIT_COPY:
        OnEditCopy();
        break;
    default:
        // The other keys of the table have no handler: taken, no effect.
        break;
    }
}
