// SPDX-License-Identifier: GPL-3.0-or-later
#include "MdiKeys.h"

#include <algorithm>
#include <array>

namespace {

// Looks up a pressed key in one fixed table; MdiKeyTable hands out the same rows that MdiKeyFor
// searches, so a caller that lists the keys sees exactly those that match.
constexpr std::array<CMdiKey, 5> TABLE{{
    {Qt::CTRL | Qt::Key_F4, MdiKeyAction::CloseChild},
    {Qt::CTRL | Qt::Key_F6, MdiKeyAction::NextChild},
    {Qt::CTRL | Qt::Key_Tab, MdiKeyAction::NextChild},
    {Qt::CTRL | Qt::SHIFT | Qt::Key_F6, MdiKeyAction::PreviousChild},
    {Qt::CTRL | Qt::SHIFT | Qt::Key_Tab, MdiKeyAction::PreviousChild},
}};

} // namespace

std::span<const CMdiKey> MdiKeyTable() {
    return TABLE;
}

std::optional<MdiKeyAction> MdiKeyFor(QKeyCombination pressed) {
    // Shift+Tab reaches the program as the back-tab key.
    const Qt::Key pressedKey = pressed.key() == Qt::Key_Backtab ? Qt::Key_Tab : pressed.key();
    // Shift stays among the modifiers when back-tab becomes Tab, so Ctrl+Shift+Backtab finds the
    // previous-child row. The keypad bit is dropped because no row has it and the comparison is
    // exact.
    const QKeyCombination key(pressed.keyboardModifiers() & ~Qt::KeypadModifier, pressedKey);
    const auto* found = std::find_if(TABLE.begin(), TABLE.end(),
                                     [&](const CMdiKey& entry) { return entry.m_key == key; });
    if (found == TABLE.end()) {
        return std::nullopt;
    }
    return found->m_action;
}
