// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "LeafAccessible.h"

class CMessageListAccessible;

// One line of the browser's list to assistive technology: a tree item that
// reads its line afresh at every question (LineSpeech.h). The list's
// interface owns the row it stands for and moves or ends it as lines go in
// and out.
class CLineAccessible : public CLeafAccessible {
public:
    CLineAccessible(CMessageListAccessible* list, int row);

    void SetRow(int row) { m_nRow = row; }
    [[nodiscard]] int Row() const { return m_nRow; }
    // The states a reader was last told of that changed since; remembers
    // the new ones.
    [[nodiscard]] QAccessible::State ChangedStates();

    [[nodiscard]] bool isValid() const override;
    [[nodiscard]] QWindow* window() const override;
    [[nodiscard]] QAccessibleInterface* parent() const override;
    [[nodiscard]] QString text(QAccessible::Text t) const override;
    [[nodiscard]] QRect rect() const override;
    [[nodiscard]] QAccessible::Role role() const override { return QAccessible::TreeItem; }
    [[nodiscard]] QAccessible::State state() const override;

private:
    CMessageListAccessible* m_pList;
    int m_nRow;
    bool m_bExpanded = false;
    bool m_bChecked = false;
};
