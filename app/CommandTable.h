// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CommandIds.h"

#include <QHash>
#include <QString>
#include <functional>

class QAction;
class QMainWindow;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QToolBar;

// The main window's commands and where they are given: an action per menu
// command with its text and prompt, the menus and the toolbar made of those
// actions, the Window menu's list of child windows, and the key table
// (Accelerators.h), whose keys the window takes before any control does.
class CCommandTable {
public:
    // The actions belong to window, which must outlive the table.
    explicit CCommandTable(QMainWindow& window);

    // A menu command: its action, with the item's text and its prompt.
    QAction* Add(ECommandId id, const char* text, const char* prompt);
    // The menu and toolbar action of a command, or null.
    [[nodiscard]] QAction* Action(ECommandId id) const;

    // One hidden action on the window per command of the key table, holding
    // all of the command's keys; a key runs give with its command. The menu
    // items show their own texts without keys.
    void AddKeyTable(const std::function<void(ECommandId)>& give);
    // The hidden action of a command's keys, or null.
    [[nodiscard]] QAction* KeyAction(ECommandId id) const;

    // The menu bar's popups, File to Help, of the actions added.
    void CreateMenus();
    // The menu bar's popup with this title ("&File" ... "&Help"), or null.
    [[nodiscard]] QMenu* Menu(const QString& title) const;
    // The toolbar: View > EMail Browser, a gap, the three arrange commands.
    [[nodiscard]] QToolBar* CreateToolBar();

    // The Window menu anew: the arrange commands, then an item per child
    // window of area, in the order they were made, the active one checked.
    void UpdateWindowMenu(QMdiArea& area, const QMdiSubWindow* active);
    [[nodiscard]] QMenu* WindowMenu() const { return m_pWindowMenu; }

private:
    QMainWindow& m_window;
    QHash<int, QAction*> m_actions;
    QHash<int, QAction*> m_keyActions;
    QMenu* m_pWindowMenu = nullptr;
};
