// SPDX-License-Identifier: GPL-3.0-or-later
#include "CommandTable.h"

#include "Accelerators.h"
#include "AppTexts.h"
#include "ResourceImages.h"
#include "WindowListItem.h"

#include <QAction>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QToolBar>

namespace {

// The toolbar strip holds one 16 x 15 image per button.
constexpr int BUTTON_IMAGE_WIDTH = 16;
constexpr int BUTTON_IMAGE_HEIGHT = 15;

// Cuts one button's image out of the strip: index 2 starts at x = 32 and is 16 pixels wide.
QIcon ButtonImage(int index) {
    return QIcon(ToolbarStrip().copy(index * BUTTON_IMAGE_WIDTH, 0, BUTTON_IMAGE_WIDTH,
                                     BUTTON_IMAGE_HEIGHT));
}

} // namespace

CCommandTable::CCommandTable(QMainWindow& window) : m_window(window) {}

// Only records the action; CreateMenus, CreateToolBar and UpdateWindowMenu place it later, so a
// command must be added before they run. A second call with the same id replaces the table's
// entry, while the earlier action lives on as a child of the window.
QAction* CCommandTable::Add(ECommandId id, const char* text, const char* prompt) {
    auto* action = new QAction(QString::fromLatin1(text), &m_window);
    action->setStatusTip(QString::fromLatin1(prompt));
    action->setData(static_cast<int>(id));
    m_actions.insert(id, action);
    return action;
}

QAction* CCommandTable::Action(ECommandId id) const {
    return m_actions.value(id, nullptr);
}

// Meant to run once: a second call would find the actions already made, append their keys again
// and leave the first give connected.
void CCommandTable::AddKeyTable(const std::function<void(ECommandId)>& give) {
    for (const CAccelerator& entry : AcceleratorTable()) {
        // The lookup inserts a null entry for a command not met before, and the reference lets the
        // new action be stored in place. Ctrl+Z creates the undo action this way, and
        // Alt+Backspace then finds it and only adds its key.
        QAction*& action = m_keyActions[entry.m_command];
        if (action == nullptr) {
            action = new QAction(&m_window);
            action->setShortcutContext(Qt::WindowShortcut);
            // The command and give are captured by value, because the connection outlives both the
            // loop and this call.
            const ECommandId command = entry.m_command;
            QObject::connect(action, &QAction::triggered, &m_window,
                             [give, command] { give(command); });
            // A shortcut works only while its action belongs to a widget, and these actions are in
            // no menu.
            m_window.addAction(action);
        }
        // setShortcuts replaces the whole list, so the keys held so far are read back and the new
        // one is appended.
        QList<QKeySequence> keys = action->shortcuts();
        keys.append(QKeySequence(entry.m_key));
        action->setShortcuts(keys);
    }
}

QAction* CCommandTable::KeyAction(ECommandId id) const {
    return m_keyActions.value(id, nullptr);
}

void CCommandTable::CreateMenus() {
    QMenuBar* bar = m_window.menuBar();
    QMenu* file = bar->addMenu(QString::fromLatin1(FILE_MENU));
    file->addAction(Action(ID_FILE_EXPORT_MAIL));
    file->addSeparator();
    file->addAction(Action(ID_APP_EXIT));

    QMenu* edit = bar->addMenu(QString::fromLatin1(EDIT_MENU));
    edit->addAction(Action(ID_EDIT_COPY));

    QMenu* view = bar->addMenu(QString::fromLatin1(VIEW_MENU));
    view->addAction(Action(ID_VIEW_TOOLBAR));
    view->addAction(Action(ID_VIEW_STATUS_BAR));
    view->addSeparator();
    view->addAction(Action(ID_VIEW_BROWSER));
    view->addAction(Action(ID_VIEW_REFRESH));

    QMenu* options = bar->addMenu(QString::fromLatin1(OPTIONS_MENU));
    options->addAction(Action(ID_OPTIONS_CONFIGURE));
    options->addAction(Action(ID_OPTIONS_EARLIEST_DATE));
    options->addAction(Action(ID_OPTIONS_SEARCH));
    options->addAction(Action(ID_OPTIONS_INCLUDE_ARCHIVES));

    // Left empty here: UpdateWindowMenu fills it, and so must not be called before this menu
    // exists.
    m_pWindowMenu = bar->addMenu(QString::fromLatin1(WINDOW_MENU));

    QMenu* help = bar->addMenu(QString::fromLatin1(HELP_MENU));
    help->addAction(Action(ID_HELP_INDEX));
    help->addAction(Action(ID_APP_ABOUT));
}

QMenu* CCommandTable::Menu(const QString& title) const {
    for (QAction* action : m_window.menuBar()->actions()) {
        // The text is compared with its ampersand, so "File" does not find the menu titled
        // "&File".
        if (action->menu() != nullptr && action->text() == title) {
            return action->menu();
        }
    }
    return nullptr;
}

QToolBar* CCommandTable::CreateToolBar() {
    auto* toolBar = new QToolBar(QString::fromLatin1(TOOLBAR_TITLE), &m_window);
    toolBar->setObjectName(QStringLiteral("toolBar"));
    toolBar->setMovable(false);
    toolBar->setFloatable(false);
    toolBar->setIconSize(QSize(BUTTON_IMAGE_WIDTH, BUTTON_IMAGE_HEIGHT));
    // Separators are plain gaps between the buttons.
    toolBar->setStyleSheet(QStringLiteral(
        "QToolBar::separator { width: 8px; height: 8px; background: transparent; }"));
    m_window.addToolBar(Qt::TopToolBarArea, toolBar);

    // The strip's images go to the buttons in turn; separators take none.
    int image = 0;
    // The image number grows with each call, so the order of the calls below must match the strip:
    // browser 0, cascade 1, tile horizontal 2, tile vertical 3. The action is used without a null
    // check and must have been added.
    const auto addButton = [&](ECommandId id) {
        QAction* action = Action(id);
        action->setIcon(ButtonImage(image++));
        // The menus share these actions, and would otherwise show the icon beside the item's text.
        action->setIconVisibleInMenu(false);
        toolBar->addAction(action);
    };
    addButton(ID_VIEW_BROWSER);
    // Five separators of 8 pixels each make one gap of about 40 pixels.
    for (int i = 0; i < 5; ++i) {
        toolBar->addSeparator();
    }
    addButton(ID_WINDOW_CASCADE);
    addButton(ID_WINDOW_TILE_HORZ);
    addButton(ID_WINDOW_TILE_VERT);
    return toolBar;
}

void CCommandTable::UpdateWindowMenu(QMdiArea& area, const QMdiSubWindow* active) {
    // Clearing deletes the actions the menu itself owns, which are the child window items of the
    // last update. The arrange commands belong to the main window, so they survive and can be
    // added again.
    m_pWindowMenu->clear();
    m_pWindowMenu->addAction(Action(ID_WINDOW_CASCADE));
    m_pWindowMenu->addAction(Action(ID_WINDOW_TILE_HORZ));
    m_pWindowMenu->addAction(Action(ID_WINDOW_TILE_VERT));

    const QList<QMdiSubWindow*> children = area.subWindowList(QMdiArea::CreationOrder);
    if (children.isEmpty()) {
        return;
    }
    m_pWindowMenu->addSeparator();
    for (qsizetype i = 0; i < children.size(); ++i) {
        // The child may be destroyed while its item is still in the menu; the guarded pointer then
        // turns null and choosing the item does nothing.
        QPointer<QMdiSubWindow> child = children[i];
        QAction* item = m_pWindowMenu->addAction(WindowListItemText(i, child->windowTitle()));
        item->setStatusTip(QString::fromLatin1(ACTIVATE_WINDOW_PROMPT));
        item->setCheckable(true);
        item->setChecked(child == active);
        QObject::connect(item, &QAction::triggered, &area, [&area, child] {
            if (child) {
                // A minimised child chosen here comes back as it was before.
                if (child->isMinimized()) {
                    child->showNormal();
                }
                area.setActiveSubWindow(child);
            }
        });
    }
}
