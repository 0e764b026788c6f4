// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CommandIds.h"

#include <QKeyCombination>
#include <optional>
#include <span>

// The main window's keys: each key and the command it gives. The main window
// takes these keys before the focused control sees them, so a key whose
// command has no handler does nothing at all.
struct CAccelerator {
    QKeyCombination m_key;
    ECommandId m_command;
};

// The table, in its order.
[[nodiscard]] std::span<const CAccelerator> AcceleratorTable();

// The command of a pressed key; the modifiers must match exactly, except that
// a key of the numeric keypad counts as its main-keyboard twin. None for a
// key that is not in the table.
[[nodiscard]] std::optional<ECommandId> AcceleratorCommand(QKeyCombination pressed);
