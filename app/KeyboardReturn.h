// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QPointer>

class CMainFrame;
class QMdiSubWindow;
class QWidget;

// Takes note of the main window's active child and the control with the
// keys as it is made, and gives the keyboard back by the rule of
// KeysReturnTo as it goes: around every message box and dialog of the
// program, and around work that disables the browser.
class CKeyboardReturn {
public:
    // activate: the main window is made the active window again (after a
    // box, which had the focus); work only puts the focus back inside it,
    // so that a user who went to another program during a long scan stays
    // there.
    CKeyboardReturn(CMainFrame& frame, bool activate);
    ~CKeyboardReturn();
    CKeyboardReturn(const CKeyboardReturn&) = delete;
    CKeyboardReturn& operator=(const CKeyboardReturn&) = delete;

private:
    CMainFrame& m_frame;
    bool m_bActivate;
    QPointer<QWidget> m_pControl;
    QPointer<QMdiSubWindow> m_pChild;
    QList<QMdiSubWindow*> m_children;
};
