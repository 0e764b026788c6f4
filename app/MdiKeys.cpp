// SPDX-License-Identifier: GPL-3.0-or-later
#include "MdiKeys.h"

#include <algorithm>
#include <array>

namespace {

// Turns a key press into a child-window action by exact lookup in one constant table. MdiKeyTable
// lends out that same table, so a listing of the keys and the lookup in MdiKeyFor cannot disagree.
constexpr std::array<CMdiKey, 5> TABLE{{
    {Qt::CTRL | Qt::Key_F4, EMdiKeyAction::CloseChild},
    {Qt::CTRL | Qt::Key_F6, EMdiKeyAction::NextChild},
    {Qt::CTRL | Qt::Key_Tab, EMdiKeyAction::NextChild},
    {Qt::CTRL | Qt::SHIFT | Qt::Key_F6, EMdiKeyAction::PreviousChild},
    {Qt::CTRL | Qt::SHIFT | Qt::Key_Tab, EMdiKeyAction::PreviousChild},
}};

} // namespace

std::span<const CMdiKey> MdiKeyTable() {
    return TABLE;
}

std::optional<EMdiKeyAction> MdiKeyFor(QKeyCombination pressed) {
    // Shift+Tab reaches the program as the back-tab key.
    const Qt::Key pressedKey = pressed.key() == Qt::Key_Backtab ? Qt::Key_Tab : pressed.key();
    // The comparison is exact, so a leftover keypad bit would defeat it. Ctrl+Shift+Backtab
    // becomes Ctrl+Shift+Tab here and yields PreviousChild.
    const QKeyCombination key(pressed.keyboardModifiers() & ~Qt::KeypadModifier, pressedKey);
    const auto* found = std::find_if(TABLE.begin(), TABLE.end(),
                                     [&](const CMdiKey& entry) { return entry.m_key == key; });
    if (found == TABLE.end()) {
        return std::nullopt;
    }
    return found->m_action;
}
