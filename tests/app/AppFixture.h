// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "MainFrame.h"

#include <QMessageBox>
#include <QStringList>
#include <QTemporaryDir>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

class CViewerWnd;
class QAction;
class QMdiSubWindow;
class QMenu;

// A message box as the program asked for it.
struct CShownBox {
    QString text;
    QMessageBox::StandardButtons buttons;
    QMessageBox::Icon icon;
    QMessageBox::StandardButton defaultButton;
};

// Each test in a temporary working directory of its own, so that it starts
// without QUORVINE.INI, and with the message boxes answered by the test: the
// texts they would have shown are collected in m_messages, the boxes in
// m_boxes; a box that offers m_answer gets it, any other gets OK.
class AppFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Start-up as the program does it; waits until the main window is up
    // and active.
    CMainFrame& Start();
    // Closes the main window as File > Exit does, shuts down and starts
    // again in the same working directory.
    CMainFrame& Restart();
    // Closes the main window as File > Exit does; the program is still up.
    void Close();

    [[nodiscard]] CMainFrame& Frame() const;

    // The settings file of the working directory.
    void WriteIni(const std::string& text) const;
    // The file's text with its line ends as "\n".
    [[nodiscard]] std::string ReadIni() const;
    [[nodiscard]] std::filesystem::path IniPath() const;

    // A plain child window in the client area, shown and active.
    QMdiSubWindow* AddChild(const QString& title) const;
    // A viewer in the client area, shown and active, on a message with this
    // subject from Ann Smith to Bob Jones, whose text begins "First line".
    CViewerWnd* AddViewer(const std::string& subject = "Minutes") const;

    QTemporaryDir m_dir;
    QStringList m_messages;
    std::vector<CShownBox> m_boxes;
    QMessageBox::StandardButton m_answer = QMessageBox::Yes;

private:
    std::filesystem::path m_previousDir;
};

// Lets posted events run: layouts, resizes, paints, deferred deletes.
void Settle();

// Opens `menu` from the menu bar, as a click on its title does.
void OpenMenu(CMainFrame& frame, QMenu* menu);
// Moves the mouse onto `item` of the open `menu`, highlighting it.
void HoverItem(QMenu* menu, QAction* item);
// Clicks `item` of `menu`: opens the menu from the menu bar first.
void ChooseItem(CMainFrame& frame, QMenu* menu, QAction* item);
// Closes every open menu.
void CloseMenus(CMainFrame& frame);

// Runs `act` on the next modal window once it is up, inside its event loop;
// `act` must close it. Gives up after a few seconds so that a test that
// never opens one fails instead of hanging.
void WhenModal(std::function<void(QWidget*)> act);
