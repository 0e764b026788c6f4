// SPDX-License-Identifier: GPL-3.0-or-later
#include "LineAccessible.h"

#include "LineSpeech.h"
#include "MessageList.h"
#include "MessageListAccessible.h"
#include "MessageListModel.h"
#include "MessageListView.h"

#include <QWidget>

// Answers assistive technology's questions about one list row by going through the list's
// interface to the list, the view and the model at each call. Only the row and two remembered
// flags are held here. Since the row may have stopped naming a line, text, rect and state ask
// isValid before they use it. The constructor calls ChangedStates and drops the answer, so that
// the line's present flags become the baseline for the next call.
CLineAccessible::CLineAccessible(CMessageListAccessible* list, int row)
    : m_pList(list), m_nRow(row) {
    (void)ChangedStates();
}

// A set bit in the answer means that the state changed, not that it is now on: a line that closes
// gives expanded and collapsed both set. A second call with no change between gives neither.
QAccessible::State CLineAccessible::ChangedStates() {
    const QAccessible::State now = state();
    QAccessible::State changed;
    changed.expanded = now.expanded != m_bExpanded;
    changed.collapsed = changed.expanded;
    changed.checked = now.checked != m_bChecked;
    m_bExpanded = now.expanded;
    m_bChecked = now.checked;
    return changed;
}

bool CLineAccessible::isValid() const {
    return m_nRow >= 0 && m_nRow < m_pList->List().GetCount();
}

QWindow* CLineAccessible::window() const {
    return m_pList->window();
}

QAccessibleInterface* CLineAccessible::parent() const {
    return m_pList;
}

QString CLineAccessible::text(QAccessible::Text t) const {
    if (!isValid())
        return {};
    const CMessageListModel* model = m_pList->View()->Model();
    switch (t) {
    case QAccessible::Name:
        return model->index(m_nRow).data(Qt::AccessibleTextRole).toString();
    case QAccessible::Description:
        return model->index(m_nRow).data(Qt::AccessibleDescriptionRole).toString();
    default:
        return {};
    }
}

QRect CLineAccessible::rect() const {
    if (!isValid())
        return {};
    const CMessageListView* view = m_pList->View();
    const QRect line = view->visualRect(view->Model()->index(m_nRow));
    // visualRect answers in viewport coordinates, while accessibility wants screen coordinates;
    // only the corner needs mapping.
    return {view->viewport()->mapToGlobal(line.topLeft()), line.size()};
}

QAccessible::State CLineAccessible::state() const {
    QAccessible::State state;
    if (!isValid()) {
        state.invalid = true;
        return state;
    }
    const CMessageList& list = m_pList->List();
    const CMessageListView* view = m_pList->View();
    const CLineSpeech speech = view->Model()->Speech(*list.GetItemData(m_nRow));
    state.selectable = true;
    state.focusable = true;
    // Picked lines count as selected beside the current one, so several rows can be selected while
    // at most one has the focus.
    state.selected = m_nRow == list.GetCurSel() || list.GetItemData(m_nRow)->m_bPicked;
    state.focused = m_nRow == list.GetCurSel() && view->hasFocus();
    state.expandable = speech.m_bExpandable;
    state.expanded = speech.m_bExpanded;
    // A message line is neither expanded nor collapsed, so not being expanded is not enough.
    state.collapsed = speech.m_bExpandable && !speech.m_bExpanded;
    state.checkable = speech.m_bCheckable;
    state.checked = speech.m_bChecked;
    const QRect shown = view->visualRect(view->Model()->index(m_nRow));
    state.invisible = !view->viewport()->rect().intersects(shown);
    state.offscreen = state.invisible;
    return state;
}
