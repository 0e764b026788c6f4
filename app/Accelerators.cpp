// SPDX-License-Identifier: GPL-3.0-or-later
#include "Accelerators.h"

#include <algorithm>
#include <array>

namespace {

// Maps key presses to commands through one constant table, which is searched row by row and also
// handed out whole. A command may stand in several rows, as undo, cut, copy and paste do with two
// keys each, but a key must stand only once, because the search stops at the first match.
constexpr std::array<CAccelerator, 14> TABLE{{
    {Qt::CTRL | Qt::Key_N, ID_FILE_NEW},
    {Qt::CTRL | Qt::Key_O, ID_FILE_OPEN},
    {Qt::CTRL | Qt::Key_S, ID_FILE_SAVE},
    {Qt::CTRL | Qt::Key_P, ID_FILE_PRINT},
    {Qt::CTRL | Qt::Key_Z, ID_EDIT_UNDO},
    {Qt::ALT | Qt::Key_Backspace, ID_EDIT_UNDO},
    {Qt::CTRL | Qt::Key_X, ID_EDIT_CUT},
    {Qt::SHIFT | Qt::Key_Delete, ID_EDIT_CUT},
    {Qt::CTRL | Qt::Key_C, ID_EDIT_COPY},
    {Qt::CTRL | Qt::Key_Insert, ID_EDIT_COPY},
    {Qt::CTRL | Qt::Key_V, ID_EDIT_PASTE},
    {Qt::SHIFT | Qt::Key_Insert, ID_EDIT_PASTE},
    {QKeyCombination(Qt::Key_F6), ID_NEXT_PANE},
    {Qt::SHIFT | Qt::Key_F6, ID_PREV_PANE},
}};

} // namespace

std::span<const CAccelerator> AcceleratorTable() {
    return TABLE;
}

std::optional<ECommandId> AcceleratorCommand(QKeyCombination pressed) {
    // Keypad keys arrive with an extra modifier: Ctrl with the keypad's Insert becomes plain
    // Ctrl+Insert here and so gives ID_EDIT_COPY.
    const QKeyCombination key(pressed.keyboardModifiers() & ~Qt::KeypadModifier, pressed.key());
    const auto* found = std::find_if(TABLE.begin(), TABLE.end(),
                                     [&](const CAccelerator& entry) { return entry.m_key == key; });
    if (found == TABLE.end()) {
        return std::nullopt;
    }
    return found->m_command;
}
