// SPDX-License-Identifier: GPL-3.0-or-later
#include "PaintedTextAccessible.h"

#include "PaintedClientAccessible.h"

// Answers for one painted text by its index, fetching the client's list at each call so that it
// follows what is painted now. When the list has become too short for the index, the item is
// invalid and gives an empty text and rectangle.
bool CPaintedTextAccessible::isValid() const {
    return m_nIndex < static_cast<int>(m_pClient->Texts().size());
}

QWindow* CPaintedTextAccessible::window() const {
    return m_pClient->window();
}

QAccessibleInterface* CPaintedTextAccessible::parent() const {
    return m_pClient;
}

QString CPaintedTextAccessible::text(QAccessible::Text t) const {
    if (t != QAccessible::Name || !isValid())
        return {};
    return m_pClient->Texts()[static_cast<std::size_t>(m_nIndex)].m_strText;
}

QRect CPaintedTextAccessible::rect() const {
    if (!isValid())
        return {};
    // The rectangle is stored in client coordinates, but Qt expects screen coordinates.
    return m_pClient->Texts()[static_cast<std::size_t>(m_nIndex)].m_rect.translated(
        m_pClient->ScreenOrigin());
}

QAccessible::State CPaintedTextAccessible::state() const {
    QAccessible::State state;
    state.readOnly = true;
    state.invalid = !isValid();
    return state;
}
