// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Dialog.h"

// The About box: the program's name and version over its icon, the licence
// below it, and an OK button. Laid out in dialog units at 34,22 from the
// owner's client area, 81 by 88 units; it closes with OK, Enter, Escape or
// its close box.
class CAboutDialog : public CDialog {
    Q_OBJECT

public:
    explicit CAboutDialog(QWidget* owner = nullptr);
};
