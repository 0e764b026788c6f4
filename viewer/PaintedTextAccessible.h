// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "LeafAccessible.h"

class CPaintedClientAccessible;

// One painted text of a painted window's client area to assistive
// technology: a label that reads the text painted there now.
class CPaintedTextAccessible : public CLeafAccessible {
public:
    CPaintedTextAccessible(CPaintedClientAccessible* client, int index)
        : m_pClient(client), m_nIndex(index) {}

    [[nodiscard]] bool isValid() const override;
    [[nodiscard]] QWindow* window() const override;
    [[nodiscard]] QAccessibleInterface* parent() const override;
    [[nodiscard]] QString text(QAccessible::Text t) const override;
    [[nodiscard]] QRect rect() const override;
    [[nodiscard]] QAccessible::Role role() const override { return QAccessible::StaticText; }
    [[nodiscard]] QAccessible::State state() const override;

    // Which of the client's painted texts this is.
    [[nodiscard]] int Index() const { return m_nIndex; }

private:
    CPaintedClientAccessible* m_pClient;
    int m_nIndex;
};
