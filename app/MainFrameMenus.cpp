// SPDX-License-Identifier: GPL-3.0-or-later
// The main frame's commands: the actions with their prompts, the keys, menu
// 2, the toolbar, the status bar, and the update of their states.

#include "Accelerators.h"
#include "AppTexts.h"
#include "ExportTexts.h"
#include "MailBrowserApp.h"
#include "MainFrame.h"
#include "ResourceImages.h"
#include "SkippedFilesNotice.h"
#include "StatusBar.h"
#include "ViewerWnd.h"
#include "WindowListItem.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QToolBar>
#include <QToolButton>

namespace {

// Window list items.
constexpr const char* ACTIVATE_WINDOW_PROMPT = "Activate this window";

// The toolbar strip holds one 16 x 15 image per button.
constexpr int BUTTON_IMAGE_WIDTH = 16;
constexpr int BUTTON_IMAGE_HEIGHT = 15;

// Cuts one button's picture out of the strip by position: index 2 starts at x = 32 and covers the
// pixels 32 to 47.
QIcon ButtonImage(int index) {
    return QIcon(ToolbarStrip().copy(index * BUTTON_IMAGE_WIDTH, 0, BUTTON_IMAGE_WIDTH,
                                     BUTTON_IMAGE_HEIGHT));
}

} // namespace

// Makes the action as a child of the frame, which therefore deletes it, and files it in m_commands
// under its id. The menus, the toolbar and the state updates fetch it from there, so they all work
// on the same object. The caller connects the returned action to its handler.
QAction* CMainFrame::addCommand(CommandId id, const char* text, const char* prompt) {
    auto* action = new QAction(QString::fromLatin1(text), this);
    action->setStatusTip(QString::fromLatin1(prompt));
    action->setData(static_cast<int>(id));
    m_commands.insert(id, action);
    return action;
}

// Has to run before createMenus, createToolBar and updateMenus: they look the commands up by id
// and use the result without a null check.
void CMainFrame::createActions() {
    connect(addCommand(ID_FILE_EXPORT_MAIL, EXPORT_MAIL_ITEM, EXPORT_MAIL_PROMPT),
            &QAction::triggered, this, &CMainFrame::OnFileExportMail);
    // Leaving goes through close(), so closeEvent has its say: while work runs it refuses, asks
    // the scan to stop and closes once the work has returned.
    connect(addCommand(ID_APP_EXIT, "E&xit", "Quit the application"), &QAction::triggered, this,
            &QWidget::close);

    connect(addCommand(ID_EDIT_COPY, "&Copy", "Copy the selection and put it on the Clipboard"),
            &QAction::triggered, this, &CMainFrame::OnEditCopy);

    QAction* toolbar = addCommand(ID_VIEW_TOOLBAR, "&Toolbar", "Show or hide the toolbar");
    toolbar->setCheckable(true);
    // Connected to triggered, not toggled: triggered comes from the user's choice and not from
    // setChecked, so the setChecked calls in updateMenus do not run this handler again.
    connect(toolbar, &QAction::triggered, this, [this](bool checked) {
        m_toolBar->setVisible(checked);
        updateMenus();
    });
    QAction* statusBar =
        addCommand(ID_VIEW_STATUS_BAR, "&Status Bar", "Show or hide the status bar");
    statusBar->setCheckable(true);
    connect(statusBar, &QAction::triggered, this, [this](bool checked) {
        m_statusBar->setVisible(checked);
        updateMenus();
    });
    connect(addCommand(ID_VIEW_BROWSER, "&EMail Browser", "Search mail and display EMail browser"),
            &QAction::triggered, this, &CMainFrame::OnViewBrowser);
    QAction* refresh = addCommand(ID_VIEW_REFRESH, "&Refresh",
                                  "Read the mail store again, keeping what the browser shows");
    refresh->setShortcut(QKeySequence(Qt::Key_F5));
    refresh->setShortcutContext(Qt::WindowShortcut);
    // Adding the action to the frame itself ties F5 to the frame's window, so the key does not
    // depend on the menu that also holds the action.
    addAction(refresh);
    connect(refresh, &QAction::triggered, this, &CMainFrame::OnViewRefresh);

    connect(addCommand(ID_OPTIONS_CONFIGURE, "&Configure Directories...",
                       "Set configuration parameters"),
            &QAction::triggered, this, &CMainFrame::OnOptionsConfigure);
    connect(addCommand(ID_OPTIONS_EARLIEST_DATE, "Set Earliest &Date...",
                       "Set earliest message date to be displayed"),
            &QAction::triggered, this, &CMainFrame::OnOptionsEarliestDate);
    connect(
        addCommand(ID_OPTIONS_SEARCH, "&Search for String...", "Search message bodies for string"),
        &QAction::triggered, this, &CMainFrame::OnOptionsSearch);
    QAction* archives = addCommand(ID_OPTIONS_INCLUDE_ARCHIVES, "Include &Archives",
                                   "Include archived messages in browser");
    archives->setCheckable(true);
    connect(archives, &QAction::triggered, this, &CMainFrame::OnOptionsIncludeArchives);

    connect(addCommand(ID_WINDOW_CASCADE, "&Cascade", "Arrange windows so they overlap"),
            &QAction::triggered, this, &CMainFrame::OnWindowCascade);
    connect(
        addCommand(ID_WINDOW_TILE_HORZ, "&Tile Horizontal", "Arrange windows one above the other"),
        &QAction::triggered, this, &CMainFrame::OnWindowTileHorz);
    connect(addCommand(ID_WINDOW_TILE_VERT, "Tile &Vertical", "Arrange windows side by side"),
            &QAction::triggered, this, &CMainFrame::OnWindowTileVert);

    // The handler belongs to the application object, hence the lambda; passing the frame as
    // context ends the connection when the frame goes.
    connect(addCommand(ID_HELP_INDEX, "&Contents...", "List Help topics"), &QAction::triggered,
            this, [] { theApp().OnHelpIndex(); });
    connect(addCommand(ID_APP_ABOUT, "&About Quorvine...",
                       "Display program information and version number"),
            &QAction::triggered, this, [] { theApp().OnAppAbout(); });
}

void CMainFrame::createAccelerators() {
    // One hidden action per command of the key table, holding all its keys;
    // the menu items show their own texts without keys.
    QHash<int, QAction*> byCommand;
    for (const CAccelerator& entry : AcceleratorTable()) {
        // A reference into the hash: a command met for the first time gets a null entry here, and
        // the assignment below stores the new action in it. A later entry with the same command
        // then finds that action instead of making a second one. Nothing else is inserted during
        // the pass, so the reference stays valid.
        QAction*& action = byCommand[entry.m_command];
        if (action == nullptr) {
            action = new QAction(this);
            action->setShortcutContext(Qt::WindowShortcut);
            // Copied by value, because the lambda runs long after the loop and its entry are gone.
            const CommandId command = entry.m_command;
            connect(action, &QAction::triggered, this, [this, command] { OnCommand(command); });
            addAction(action);
        }
        // setShortcuts replaces the whole list, so the keys so far are read, extended and set
        // again: the first entry of a command gives one key, the second gives both. Setting just
        // the new key would drop the earlier ones.
        QList<QKeySequence> keys = action->shortcuts();
        keys.append(QKeySequence(entry.m_key));
        action->setShortcuts(keys);
    }
}

// Needs the actions from createActions and also an existing m_mdiArea, because filling the Window
// menu asks it for the child windows.
void CMainFrame::createMenus() {
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->addAction(m_commands.value(ID_FILE_EXPORT_MAIL));
    file->addSeparator();
    file->addAction(m_commands.value(ID_APP_EXIT));

    QMenu* edit = menuBar()->addMenu(QStringLiteral("&Edit"));
    edit->addAction(m_commands.value(ID_EDIT_COPY));

    QMenu* view = menuBar()->addMenu(QStringLiteral("&View"));
    view->addAction(m_commands.value(ID_VIEW_TOOLBAR));
    view->addAction(m_commands.value(ID_VIEW_STATUS_BAR));
    view->addSeparator();
    view->addAction(m_commands.value(ID_VIEW_BROWSER));
    view->addAction(m_commands.value(ID_VIEW_REFRESH));

    QMenu* options = menuBar()->addMenu(QStringLiteral("&Options"));
    options->addAction(m_commands.value(ID_OPTIONS_CONFIGURE));
    options->addAction(m_commands.value(ID_OPTIONS_EARLIEST_DATE));
    options->addAction(m_commands.value(ID_OPTIONS_SEARCH));
    options->addAction(m_commands.value(ID_OPTIONS_INCLUDE_ARCHIVES));

    m_windowMenu = menuBar()->addMenu(QStringLiteral("&Window"));
    // The list of child windows is made afresh each time the popup is about to open, so opening,
    // closing or retitling a child needs no call here.
    connect(m_windowMenu, &QMenu::aboutToShow, this, &CMainFrame::updateWindowMenu);
    updateWindowMenu();

    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    help->addAction(m_commands.value(ID_HELP_INDEX));
    help->addAction(m_commands.value(ID_APP_ABOUT));
}

void CMainFrame::createToolBar() {
    m_toolBar = new QToolBar(QStringLiteral("Toolbar"), this);
    m_toolBar->setObjectName(QStringLiteral("toolBar"));
    m_toolBar->setMovable(false);
    m_toolBar->setFloatable(false);
    m_toolBar->setIconSize(QSize(BUTTON_IMAGE_WIDTH, BUTTON_IMAGE_HEIGHT));
    // Separators are plain gaps between the buttons.
    m_toolBar->setStyleSheet(QStringLiteral(
        "QToolBar::separator { width: 8px; height: 8px; background: transparent; }"));
    addToolBar(Qt::TopToolBarArea, m_toolBar);

    // The strip's images go to the buttons in turn; separators take none.
    int image = 0;
    const auto addButton = [&](CommandId id) {
        QAction* action = m_commands.value(id);
        // The counter advances with each button: the browser takes image 0, Cascade 1, Tile
        // Horizontal 2 and Tile Vertical 3. The order of the addButton calls must therefore match
        // the order of the strip.
        action->setIcon(ButtonImage(image++));
        // The menu shows the same action, so without this the button's icon could appear beside
        // the menu item too.
        action->setIconVisibleInMenu(false);
        m_toolBar->addAction(action);
    };
    addButton(ID_VIEW_BROWSER);
    // Five separators of 8 pixels each set the window buttons about 40 pixels apart from the
    // browser button.
    for (int i = 0; i < 5; ++i) {
        m_toolBar->addSeparator();
    }
    addButton(ID_WINDOW_CASCADE);
    addButton(ID_WINDOW_TILE_HORZ);
    addButton(ID_WINDOW_TILE_VERT);
}

// The bar comes first, since the notice is its child and the Stop button is part of it; the idle
// text is shown last, once the bar is in place.
void CMainFrame::createStatusBar() {
    m_statusBar = new CStatusBar(m_status, this);
    setStatusBar(m_statusBar);
    m_pSkippedNotice = new CSkippedFilesNotice(m_statusBar);
    m_statusBar->addWidget(m_pSkippedNotice);
    connect(m_statusBar->StopButton(), &QToolButton::clicked, this, &CMainFrame::RequestStop);
    ShowIdleText();
}

QAction* CMainFrame::CommandAction(CommandId id) const {
    return m_commands.value(id, nullptr);
}

QMenu* CMainFrame::Menu(const QString& title) const {
    for (QAction* action : menuBar()->actions()) {
        // The title is compared exactly, mnemonic sign included: "&File" finds the menu, "File"
        // does not.
        if (action->menu() != nullptr && action->text() == title) {
            return action->menu();
        }
    }
    return nullptr;
}

// Derives each state anew from the frame, the flags, the settings and the work guard, so it may be
// called at any time after createActions. BeginWork, EndWork and OnBrowserClosed call it after
// they have changed what it reads.
void CMainFrame::updateMenus() {
    const bool hasChild = activeMdiChild() != nullptr;
    m_commands.value(ID_WINDOW_CASCADE)->setEnabled(hasChild);
    m_commands.value(ID_WINDOW_TILE_HORZ)->setEnabled(hasChild);
    m_commands.value(ID_WINDOW_TILE_VERT)->setEnabled(hasChild);
    // isHidden asks about the bar itself, while isVisible would also be false whenever the frame
    // is not shown, and the mark would be lost then. A bar not created yet counts as not shown.
    m_commands.value(ID_VIEW_TOOLBAR)->setChecked(m_toolBar != nullptr && !m_toolBar->isHidden());
    m_commands.value(ID_VIEW_STATUS_BAR)
        ->setChecked(m_statusBar != nullptr && !m_statusBar->isHidden());
    OnUpdateEditCopy(m_commands.value(ID_EDIT_COPY));
    OnUpdateViewBrowser(m_commands.value(ID_VIEW_BROWSER));
    OnUpdateViewRefresh(m_commands.value(ID_VIEW_REFRESH));
    OnUpdateOptionsIncludeArchives(m_commands.value(ID_OPTIONS_INCLUDE_ARCHIVES));
    OnUpdateOptions();
}

// Copy is for viewer windows: with the browser active, or no child at all, the cast gives null and
// the command is disabled.
void CMainFrame::OnUpdateEditCopy(QAction* action) const {
    action->setEnabled(qobject_cast<CViewerWnd*>(activeMdiChild()) != nullptr);
}

// OnViewBrowser clears the flag before BeginWork and sets it again before EndWork, so the
// updateMenus call in each of them already sees the new value. An open browser does not disable
// the command, which then brings that window to the front.
void CMainFrame::OnUpdateViewBrowser(QAction* action) const {
    action->setEnabled(m_flags.BrowserEnabled() != 0 && !IsWorkRunning());
}

// The same two conditions that RefreshBrowser checks for itself before it starts.
void CMainFrame::OnUpdateViewRefresh(QAction* action) const {
    action->setEnabled(m_flags.BrowserOpen() != 0 && !IsWorkRunning());
}

void CMainFrame::OnUpdateOptions() const {
    // An option change rebuilds the browser: not while work runs on it.
    for (const CommandId id : {ID_OPTIONS_CONFIGURE, ID_OPTIONS_EARLIEST_DATE, ID_OPTIONS_SEARCH,
                               ID_OPTIONS_INCLUDE_ARCHIVES}) {
        m_commands.value(id)->setEnabled(!IsWorkRunning());
    }
}

void CMainFrame::OnUpdateOptionsIncludeArchives(QAction* action) const {
    // A click has already flipped the mark of this checkable action; the stored setting decides
    // what it shows after an update.
    action->setChecked(m_settings.IncludeArchives() != 0);
}

void CMainFrame::updateWindowMenu() {
    // Deletes the window items, which the menu owns, but only removes the three arranging
    // commands, which belong to the frame and are added again below.
    m_windowMenu->clear();
    m_windowMenu->addAction(m_commands.value(ID_WINDOW_CASCADE));
    m_windowMenu->addAction(m_commands.value(ID_WINDOW_TILE_HORZ));
    m_windowMenu->addAction(m_commands.value(ID_WINDOW_TILE_VERT));

    // Creation order keeps each window at its place in the list when another one becomes active.
    const QList<QMdiSubWindow*> children = m_mdiArea->subWindowList(QMdiArea::CreationOrder);
    if (children.isEmpty()) {
        return;
    }
    m_windowMenu->addSeparator();
    QMdiSubWindow* const active = activeMdiChild();
    for (qsizetype i = 0; i < children.size(); ++i) {
        // A guarded pointer, since the child may be destroyed while its item still exists; it then
        // turns null and choosing the item does nothing.
        QPointer<QMdiSubWindow> child = children[i];
        QAction* item = m_windowMenu->addAction(WindowListItemText(i, child->windowTitle()));
        item->setStatusTip(QString::fromLatin1(ACTIVATE_WINDOW_PROMPT));
        item->setCheckable(true);
        item->setChecked(child == active);
        connect(item, &QAction::triggered, m_mdiArea, [this, child] {
            if (child) {
                // A minimised child chosen here comes back as it was before.
                if (child->isMinimized()) {
                    child->showNormal();
                }
                m_mdiArea->setActiveSubWindow(child);
            }
        });
    }
}
