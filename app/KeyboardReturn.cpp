// SPDX-License-Identifier: GPL-3.0-or-later
#include "KeyboardReturn.h"

#include "BrowserWnd.h"
#include "KeysReturn.h"
#include "MainFrame.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>

// Notes the active child, the open children and the widget with the keys; the destructor compares
// these notes with what it finds by then, asks KeysReturnTo for a target and puts the focus there.
// The object's scope thus marks the stretch in which the focus may wander. Control and child are
// held in QPointers, so one destroyed meanwhile reads as null, while the noted list is only
// searched by address.
CKeyboardReturn::CKeyboardReturn(CMainFrame& frame, bool activate)
    : m_frame(frame), m_bActivate(activate), m_pChild(frame.ActiveMdiChild()),
      m_children(frame.MdiArea()->subWindowList()) {
    QWidget* focus = QApplication::focusWidget();
    // The main window's own last focus when it has not the keys itself.
    if (focus == nullptr || focus->window() != &frame)
        focus = frame.focusWidget();
    m_pControl = focus;
}

CKeyboardReturn::~CKeyboardReturn() {
    QMdiSubWindow* active = m_frame.ActiveMdiChild();
    const CKeysBefore before{
        m_pControl != nullptr && m_pControl->isVisible() && m_pControl->isEnabled() &&
            m_pControl->window() == &m_frame,
        m_pChild != nullptr,
        active != nullptr && !m_children.contains(active),
    };
    const EKeysReturn target = KeysReturnTo(before);
    if (m_bActivate)
        m_frame.activateWindow();
    switch (target) {
    case EKeysReturn::Control:
        // The child comes first, because activating a subwindow can move the focus; setFocus then
        // has the last word.
        if (m_pChild != nullptr && m_pChild != active)
            m_frame.MdiArea()->setActiveSubWindow(m_pChild);
        m_pControl->setFocus(Qt::OtherFocusReason);
        break;
    case EKeysReturn::Child:
        m_frame.MdiArea()->setActiveSubWindow(m_pChild);
        if (auto* browser = qobject_cast<CBrowserWnd*>(m_pChild.data()))
            browser->FocusList();
        break;
    case EKeysReturn::NewChild:
        break;
    case EKeysReturn::Frame:
        // An active child keeps the focus it has.
        if (active == nullptr)
            m_frame.setFocus(Qt::OtherFocusReason);
        break;
    }
}
