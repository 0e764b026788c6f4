// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QKeyCombination>
#include <optional>
#include <span>

// The keys of the multiple-document client area, which the window system
// gives every such frame besides its own key table: they close the active
// child window and go from child to child.
enum class EMdiKeyAction {
    CloseChild,
    NextChild,
    PreviousChild,
};

struct CMdiKey {
    QKeyCombination m_key;
    EMdiKeyAction m_action;
};

// Ctrl+F4 closes the active child; Ctrl+F6 and Ctrl+Tab go to the next
// child, Ctrl+Shift with them to the previous one.
[[nodiscard]] std::span<const CMdiKey> MdiKeyTable();

// The action of a pressed key; the modifiers must match exactly, and the
// back-tab key counts as Tab. None for a key that is not in the table.
[[nodiscard]] std::optional<EMdiKeyAction> MdiKeyFor(QKeyCombination pressed);
