// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The title a child window shows, from the title it was given: a window
// title reads a run of "[*]" as the place of the modified mark, which this
// program never sets, so a run shows as half as many "[*]", rounded down
// (a viewer doubles each "[*]" of a subject so that it shows as written).
[[nodiscard]] QString ShownWindowTitle(const QString& title);

// The text of the Window menu's item for the child window at `index` (from
// 0) with the given window title: the window's number, with an accelerator
// digit for the first nine, then its title as the window shows it, each "&"
// in it doubled so that it shows as itself.
[[nodiscard]] QString WindowListItemText(qsizetype index, const QString& title);
