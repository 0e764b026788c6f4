// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSize>
#include <QString>
#include <string>

class QMdiArea;
class QMdiSubWindow;

// Puts a new child window into the area as the program's windows open:
// maximised when the active child is, otherwise three quarters of the area
// (never smaller than `minimum`) at the area's next place, moved back inside
// the area as far as it fits; then makes it the active child.
void ShowNewChild(QMdiArea& area, QMdiSubWindow& child, const QSize& minimum);

// A native path (bytes in the file system's encoding) as text to show among
// the program's own words, isolated (ShownAsIs).
[[nodiscard]] QString PathText(const std::string& path);
