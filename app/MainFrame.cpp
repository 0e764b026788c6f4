// SPDX-License-Identifier: GPL-3.0-or-later
#include "MainFrame.h"

#include "Accelerators.h"
#include "AppTexts.h"
#include "BrowserWnd.h"
#include "ExportDialog.h"
#include "ExportTexts.h"
#include "KeyboardReturn.h"
#include "LockKeys.h"
#include "MailBrowserApp.h"
#include "ResourceImages.h"
#include "SkippedFilesNotice.h"
#include "StatusBar.h"
#include "TimerIds.h"
#include "ViewerWnd.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QToolBar>
#include <QToolButton>
#include <QWindow>
#include <filesystem>
#include <system_error>

namespace {

// Runs the main window: its MDI area, menus, bars, stored placement and keys. The constructor sets
// up the members and the blink timer, then calls OnCreate, which builds the actions and bars
// before it connects what uses them and reads the settings last. An application-wide event filter
// sees keys first and turns some into child-window commands, help or a stop request. Running work
// greys commands and puts off a close, and the pump carries the stop request one way and the
// progress the other. UpdateMenus brings the actions into line with the flags, the settings and
// the active child.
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

// The filter meets events of the whole application, also those of objects that are no widgets;
// these fail the cast. A widget inside a dialog has the dialog as its window(), so it does not
// count as the frame's.
bool InWindow(QObject* watched, const QWidget* window) {
    const auto* widget = qobject_cast<QWidget*>(watched);
    return widget != nullptr && widget->window() == window;
}

} // namespace

CMainFrame::CMainFrame(CEventPump& pump)
    : m_pump(pump), m_settings(WorkingDirectory()), m_commands(*this),
      m_placer(*this, [this] { m_options.ReportSettingsRead(); }),
      m_options(*this, m_settings, m_flags, m_work), m_browserHost(*this, m_work, pump) {
    setObjectName(QStringLiteral("mainFrame"));
    setWindowTitle(QString::fromLatin1(MAIN_WINDOW_TITLE));
    setWindowIcon(ProgramIcon());

    // Only the interval and the handler are set here; the timer does not run until it is started.
    m_busyTimer.setInterval(BUSY_BLINK_INTERVAL_MS);
    connect(&m_busyTimer, &QTimer::timeout, this, [this] { OnTimer(IDT_BUSY_BLINK); });

    OnCreate();
}

CMainFrame::~CMainFrame() {
    // Events sent while the members are being destroyed would otherwise still enter eventFilter,
    // which uses them.
    qApp->removeEventFilter(this);
    // The child windows go after this object's own members: their last
    // activation changes must not reach UpdateMenus.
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

    // UpdateMenus looks the actions up by their ids and the event filter writes to m_statusBar, so
    // both are built before the signal is connected and the filter installed.
    CreateActions();
    CreateKeyTable();
    CreateMenus();
    CreateToolBar();
    CreateStatusBar();
    connect(m_mdiArea, &QMdiArea::subWindowActivated, this, &CMainFrame::UpdateMenus);
    // Back on the browser (a viewer closed, another child left): its list
    // takes the keys again.
    connect(m_mdiArea, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* window) {
        // Without the null test, no active child and no open browser would compare equal and
        // FocusList would be called on null. During work the browser is disabled, so its list is
        // left alone.
        if (window != nullptr && window == BrowserWnd() && !IsWorkRunning())
            BrowserWnd()->FocusList();
    });
    UpdateMenus();

    // The frame's keys come before those of the focused control, and key
    // events tell the lock keys' states.
    qApp->installEventFilter(this);

    ReadSettings();
}

void CMainFrame::CreateActions() {
    connect(m_commands.Add(ID_FILE_EXPORT_MAIL, EXPORT_MAIL_ITEM, EXPORT_MAIL_PROMPT),
            &QAction::triggered, this, &CMainFrame::OnFileExportMail);
    connect(m_commands.Add(ID_APP_EXIT, EXIT_ITEM, EXIT_PROMPT), &QAction::triggered, this,
            &QWidget::close);

    connect(m_commands.Add(ID_EDIT_COPY, COPY_ITEM, COPY_PROMPT), &QAction::triggered, this,
            &CMainFrame::OnEditCopy);

    QAction* toolbar = m_commands.Add(ID_VIEW_TOOLBAR, TOOLBAR_ITEM, TOOLBAR_PROMPT);
    toolbar->setCheckable(true);
    // triggered comes from the user's choice and not from setChecked, so UpdateMenus can set the
    // mark without toggling the bar again.
    connect(toolbar, &QAction::triggered, this, [this](bool checked) {
        m_toolBar->setVisible(checked);
        UpdateMenus();
    });
    QAction* statusBar = m_commands.Add(ID_VIEW_STATUS_BAR, STATUS_BAR_ITEM, STATUS_BAR_PROMPT);
    statusBar->setCheckable(true);
    connect(statusBar, &QAction::triggered, this, [this](bool checked) {
        m_statusBar->setVisible(checked);
        UpdateMenus();
    });
    connect(m_commands.Add(ID_VIEW_BROWSER, BROWSER_ITEM, BROWSER_PROMPT), &QAction::triggered,
            this, &CMainFrame::OnViewBrowser);
    QAction* refresh = m_commands.Add(ID_VIEW_REFRESH, REFRESH_ITEM, REFRESH_PROMPT);
    refresh->setShortcut(QKeySequence(Qt::Key_F5));
    refresh->setShortcutContext(Qt::WindowShortcut);
    // Added to the frame itself, the action has its F5 shortcut there whether or not a menu holds
    // it.
    addAction(refresh);
    connect(refresh, &QAction::triggered, this, &CMainFrame::OnViewRefresh);

    connect(m_commands.Add(ID_OPTIONS_CONFIGURE, CONFIGURE_ITEM, CONFIGURE_PROMPT),
            &QAction::triggered, this, [this] { m_options.OnOptionsConfigure(); });
    connect(m_commands.Add(ID_OPTIONS_EARLIEST_DATE, EARLIEST_DATE_ITEM, EARLIEST_DATE_PROMPT),
            &QAction::triggered, this, [this] { m_options.OnOptionsEarliestDate(); });
    connect(m_commands.Add(ID_OPTIONS_SEARCH, SEARCH_ITEM, SEARCH_PROMPT), &QAction::triggered,
            this, [this] { m_options.OnOptionsSearch(); });
    QAction* archives =
        m_commands.Add(ID_OPTIONS_INCLUDE_ARCHIVES, INCLUDE_ARCHIVES_ITEM, INCLUDE_ARCHIVES_PROMPT);
    archives->setCheckable(true);
    connect(archives, &QAction::triggered, this, [this] { m_options.OnOptionsIncludeArchives(); });

    connect(m_commands.Add(ID_WINDOW_CASCADE, CASCADE_ITEM, CASCADE_PROMPT), &QAction::triggered,
            this, &CMainFrame::OnWindowCascade);
    connect(m_commands.Add(ID_WINDOW_TILE_HORZ, TILE_HORZ_ITEM, TILE_HORZ_PROMPT),
            &QAction::triggered, this, &CMainFrame::OnWindowTileHorz);
    connect(m_commands.Add(ID_WINDOW_TILE_VERT, TILE_VERT_ITEM, TILE_VERT_PROMPT),
            &QAction::triggered, this, &CMainFrame::OnWindowTileVert);

    connect(m_commands.Add(ID_HELP_INDEX, HELP_INDEX_ITEM, HELP_INDEX_PROMPT), &QAction::triggered,
            this, [] { theApp().OnHelpIndex(); });
    connect(m_commands.Add(ID_APP_ABOUT, ABOUT_ITEM, ABOUT_PROMPT), &QAction::triggered, this,
            [] { theApp().OnAppAbout(); });
}

void CMainFrame::CreateKeyTable() {
    m_commands.AddKeyTable([this](ECommandId command) { OnCommand(command); });
}

void CMainFrame::CreateMenus() {
    m_commands.CreateMenus();
    QMenu* window = m_commands.WindowMenu();
    // Filled once below and again each time the menu is about to open, so that it works from the
    // children open at that moment.
    connect(window, &QMenu::aboutToShow, this,
            [this] { m_commands.UpdateWindowMenu(*m_mdiArea, ActiveMdiChild()); });
    m_commands.UpdateWindowMenu(*m_mdiArea, ActiveMdiChild());
}

void CMainFrame::CreateToolBar() {
    m_toolBar = m_commands.CreateToolBar();
}

void CMainFrame::CreateStatusBar() {
    m_statusBar = new CStatusBar(m_status, this);
    setStatusBar(m_statusBar);
    m_pSkippedNotice = new CSkippedFilesNotice(m_statusBar);
    m_statusBar->addWidget(m_pSkippedNotice);
    connect(m_statusBar->StopButton(), &QToolButton::clicked, this, &CMainFrame::RequestStop);
    // Writes through m_statusBar, so it has to come after the bar is made.
    ShowIdleText();
}

void CMainFrame::ReadSettings() {
    std::size_t primary = 0;
    const std::vector<CWindowRect> screens = CWindowPlacer::ScreenRects(primary);
    // Fitting comes before Placement() is read, so the placer gets the rectangle as it stands
    // after the check against the present screens.
    m_settings.FitWindowOnScreen(screens, primary);
    m_placer.Place(m_settings.Placement().m_rect);
}

void CMainFrame::WriteSettings() {
    CWindowPlacement placement = m_settings.Placement();
    placement.m_bMaximised = isMaximized();
    // A maximised window keeps the stored rectangle and changes only the flag. If 800 by 600 is
    // stored and the window closes maximised, 800 by 600 is written again and remains the size to
    // restore to.
    if (!placement.m_bMaximised)
        placement.m_rect = m_placer.OuterRect();
    // The placement is no value the user typed, and the window is going: a
    // failed write shows nothing, and the window closes all the same.
    (void)m_settings.SavePlacement(placement);
}

void CMainFrame::ShowAtStart() {
    // Shown in the normal state first, and maximised once it stands at the
    // stored rectangle, so that the window system restores it there.
    m_placer.MaximiseWhenPlaced(m_settings.Placement().m_bMaximised);
    show();
}

bool CMainFrame::event(QEvent* event) {
    // The base class goes first, so that Check looks at the window after Qt has dealt with the
    // move or resize.
    const bool handled = QMainWindow::event(event);
    if (event->type() == QEvent::Move || event->type() == QEvent::Resize) {
        m_placer.Check();
    }
    return handled;
}

void CMainFrame::closeEvent(QCloseEvent* event) {
    // The event arrives while the work's own calls are still on the stack, and they return into
    // objects that a close would take down. The deferred close() comes back through this method
    // and goes on to OnClose if no work runs by then.
    if (IsWorkRunning()) {
        event->ignore();
        // A scan under way ends at once; the close follows when the work
        // has returned.
        m_pump.SetStopRequested(true);
        m_work.DeferClose([this] { close(); });
        return;
    }
    OnClose();
    event->accept();
}

void CMainFrame::OnClose() {
    // Written first, while the window still has the size and state to be saved.
    WriteSettings();
    m_placer.Stop();
    // The help window goes with the main window.
    for (QWidget* window : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // Direct children include the MDI area and other widgets embedded in the frame; isWindow()
        // passes over those.
        if (window->isWindow()) {
            window->close();
        }
    }
}

// Installed on the application, so it sees an event before the receiver does; returning true keeps
// the event from it. For a key, Qt sends ShortcutOverride first, then looks for a shortcut, and
// sends KeyPress only if none takes the key. The cases below depend on that order.
bool CMainFrame::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::Expose:
        if (watched == windowHandle()) {
            // Framed and mapped: the frame's margins are known now.
            QTimer::singleShot(0, this, [this] { m_placer.Check(); });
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
            // Ignored but swallowed: the control cannot claim the key, and Qt goes on to look for
            // a shortcut. Accepting, as done for the MDI keys below, does the opposite: Qt skips
            // the shortcuts and delivers a KeyPress.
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
        // Esc is taken only while the busy indication runs; at other times it goes on to the
        // control.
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
        // Synthetic events carry no state of the real keyboard, and the native modifiers are X11
        // bits only on the xcb platform. A press handled above returns before this point; its
        // release still updates the indicators.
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

QMdiSubWindow* CMainFrame::ActiveMdiChild() const {
    // The current child stays current while another program has the focus.
    return m_mdiArea->currentSubWindow();
}

QString CMainFrame::StatusText() const {
    return m_statusBar->GetWindowText();
}

void CMainFrame::SetStatusText(const QString& text) {
    m_statusBar->SetWindowText(text);
}

void CMainFrame::ShowIdleText() {
    SetStatusText(QString::fromLocal8Bit(m_status.IdleText()));
}

void CMainFrame::StartBusyIndication() {
    m_status.SetReadingMail(true);
    StartBlink();
    // Qt keeps override cursors on a stack, so each start needs exactly one StopBusyIndication; a
    // missing one would leave the busy cursor on.
    QApplication::setOverrideCursor(Qt::BusyCursor);
    m_statusBar->ShowProgress(true);
    // The sink captures this object and uses its status bar, so it has to be cleared before either
    // goes; StopBusyIndication does that.
    m_pump.SetProgressSink([this](std::size_t done, const std::optional<std::size_t>& total) {
        m_statusBar->SetProgress(done, total);
    });
}

// Undoes StartBusyIndication. The blinking stops and the reading state is cleared before the idle
// text is shown, so that no later tick writes over it and m_status no longer counts as reading
// when it is asked for the text.
void CMainFrame::StopBusyIndication() {
    StopBlink();
    m_status.SetReadingMail(false);
    m_pump.SetProgressSink({});
    m_statusBar->ShowProgress(false);
    QApplication::restoreOverrideCursor();
    ShowIdleText();
}

void CMainFrame::OnTimer(int nIDEvent) {
    if (nIDEvent == IDT_BUSY_BLINK) {
        SetStatusText(QString::fromLatin1(m_status.Blink().Tick()));
    }
}

void CMainFrame::RequestStop() {
    // A request made while nothing is being indicated is dropped instead of being passed to the
    // pump.
    if (IsBusyIndicationRunning())
        m_pump.SetStopRequested(true);
}

// A message box runs an event loop of its own, in which the blink timer would go on writing to the
// status bar. The state is read before StopBlink ends it, and the caller hands it to AfterBox once
// the box has gone.
bool CMainFrame::QuietBusyText() {
    const bool blinked = IsBlinking();
    StopBlink();
    SetStatusText(QString());
    return blinked;
}

void CMainFrame::AfterBox(bool blinked) {
    // When blinking resumes, no text is set here; the next timer tick writes it.
    switch (CStatusState::AfterBox(blinked)) {
    case CStatusState::EAfterBox::Blink:
        StartBlink();
        break;
    case CStatusState::EAfterBox::IdleText:
        ShowIdleText();
        break;
    }
}

void CMainFrame::ShowMessage(const QString& text) {
    const bool blinked = QuietBusyText();
    (void)theApp().DoMessageBox(text);
    AfterBox(blinked);
}

bool CMainFrame::Ask(const QString& question) {
    const bool blinked = QuietBusyText();
    // Yes is the default button, so Enter agrees; an answer other than Yes, as when Esc closes the
    // box, counts as no.
    const bool yes =
        theApp().DoMessageBox(question, QMessageBox::Yes | QMessageBox::No, QMessageBox::Question,
                              QMessageBox::Yes) == QMessageBox::Yes;
    AfterBox(blinked);
    return yes;
}

void CMainFrame::OnWindowCascade() {
    const QList<QMdiSubWindow*> children = ArrangeableChildren();
    // The caption metrics below are taken from the first child, so the list must not be empty.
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
    const QList<QRect> places = CascadeRects(children.size(), ArrangeArea(), step);
    // The active child ends in front, the others behind it by how recently
    // they were active.
    for (qsizetype i = 0; i < children.size(); ++i) {
        // The list starts with the most recently active child, so it is walked from its end. With
        // A active, then B, then C, the order is C at places[0], B at places[1] and A at
        // places[2], raised last.
        QMdiSubWindow* child = children[children.size() - 1 - i];
        child->setGeometry(places[i]);
        child->raise();
    }
}

void CMainFrame::OnWindowTileHorz() {
    TileChildren(ETileDirection::Horizontal);
}

void CMainFrame::OnWindowTileVert() {
    TileChildren(ETileDirection::Vertical);
}

// Returns the most recently active child first: Qt lists the activation history with the latest
// last, hence the reverse walk. Hidden and minimised children are left out. Although const, the
// method changes windows: a maximised child is restored, so that it can take the rectangle its
// caller gives it.
QList<QMdiSubWindow*> CMainFrame::ArrangeableChildren() const {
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

QRect CMainFrame::ArrangeArea() const {
    // The client area as it is once the children fit it: without scroll
    // bars, and from its unscrolled origin.
    m_mdiArea->horizontalScrollBar()->setValue(0);
    m_mdiArea->verticalScrollBar()->setValue(0);
    // contentsRect() of the area includes the room that scroll bars take up at the moment; the
    // viewport would be smaller by them.
    return QRect(QPoint(0, 0), m_mdiArea->contentsRect().size());
}

// The active child comes first in the list and so takes places[0]. With no children the loop does
// nothing, so no test for an empty list is needed.
void CMainFrame::TileChildren(ETileDirection direction) {
    const QList<QMdiSubWindow*> children = ArrangeableChildren();
    const QList<QRect> places = TileRects(children.size(), ArrangeArea(), direction);
    for (qsizetype i = 0; i < children.size(); ++i) {
        children[i]->setGeometry(places[i]);
    }
}

void CMainFrame::OnFileExportMail() {
    // Declared before the dialog, so it is destroyed after it: the keys are given back once the
    // dialog has gone.
    const CKeyboardReturn keys(*this, true);
    // No value tells the dialog that no browser is open, which differs from an open browser with 0
    // entries.
    CExportDialog dialog(this, m_settings,
                         BrowserWnd() != nullptr
                             ? std::optional<std::size_t>(BrowserWnd()->Entries().size())
                             : std::nullopt);
    dialog.exec();
}

void CMainFrame::OnEditCopy() {
    // The key table calls this directly, past the greyed menu item, so the active child may be no
    // viewer or null; the cast gives null for both and the command does nothing.
    if (auto* viewer = qobject_cast<CViewerWnd*>(ActiveMdiChild())) {
        viewer->OnEditCopy();
    }
}

void CMainFrame::OnMdiKey(EMdiKeyAction action) {
    switch (action) {
    case EMdiKeyAction::CloseChild:
        if (QMdiSubWindow* child = ActiveMdiChild()) {
            child->close();
        }
        break;
    case EMdiKeyAction::NextChild:
        m_mdiArea->activateNextSubWindow();
        break;
    case EMdiKeyAction::PreviousChild:
        m_mdiArea->activatePreviousSubWindow();
        break;
    }
}

void CMainFrame::OnHelp() {
    theApp().ShowHelp(HelpPageUrl(HelpPageFor(ActiveMdiChild())));
}

// Receives the commands of the key table set up in CreateKeyTable; the menu actions have
// connections of their own and do not pass through here.
void CMainFrame::OnCommand(ECommandId id) {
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

// Runs when another child is activated and when a bar is toggled. Nothing here watches the flags,
// the settings or the running work, so code that changes one of them has to call this for the
// menus to follow.
void CMainFrame::UpdateMenus() {
    const bool hasChild = ActiveMdiChild() != nullptr;
    m_commands.Action(ID_WINDOW_CASCADE)->setEnabled(hasChild);
    m_commands.Action(ID_WINDOW_TILE_HORZ)->setEnabled(hasChild);
    m_commands.Action(ID_WINDOW_TILE_VERT)->setEnabled(hasChild);
    // isHidden() and not isVisible(): the first call comes from OnCreate, before the frame is
    // shown, when a bar is not yet visible but not hidden either. isVisible() would clear the mark
    // of a bar that is about to appear.
    m_commands.Action(ID_VIEW_TOOLBAR)->setChecked(m_toolBar != nullptr && !m_toolBar->isHidden());
    m_commands.Action(ID_VIEW_STATUS_BAR)
        ->setChecked(m_statusBar != nullptr && !m_statusBar->isHidden());
    OnUpdateEditCopy(m_commands.Action(ID_EDIT_COPY));
    OnUpdateViewBrowser(m_commands.Action(ID_VIEW_BROWSER));
    OnUpdateViewRefresh(m_commands.Action(ID_VIEW_REFRESH));
    OnUpdateOptionsIncludeArchives(m_commands.Action(ID_OPTIONS_INCLUDE_ARCHIVES));
    OnUpdateOptions();
}

void CMainFrame::OnUpdateEditCopy(QAction* action) const {
    action->setEnabled(qobject_cast<CViewerWnd*>(ActiveMdiChild()) != nullptr);
}

void CMainFrame::OnUpdateViewBrowser(QAction* action) const {
    // An open browser does not grey the item, since the command then brings that window to the
    // front.
    action->setEnabled(m_flags.BrowserEnabled() != 0 && !IsWorkRunning());
}

void CMainFrame::OnUpdateViewRefresh(QAction* action) const {
    action->setEnabled(m_flags.BrowserOpen() != 0 && !IsWorkRunning());
}

void CMainFrame::OnUpdateOptions() const {
    // An option change rebuilds the browser: not while work runs on it.
    for (const ECommandId id : {ID_OPTIONS_CONFIGURE, ID_OPTIONS_EARLIEST_DATE, ID_OPTIONS_SEARCH,
                                ID_OPTIONS_INCLUDE_ARCHIVES}) {
        m_commands.Action(id)->setEnabled(!IsWorkRunning());
    }
}

void CMainFrame::OnUpdateOptionsIncludeArchives(QAction* action) const {
    // The mark follows the setting and not the click: Qt has already flipped a checkable action
    // when triggered arrives, and the next UpdateMenus puts the mark back if the setting did not
    // change.
    action->setChecked(m_settings.IncludeArchives() != 0);
}
