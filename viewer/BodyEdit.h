// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPlainTextEdit>

// The message text of a viewer: multi-line, wrapped at the control's width,
// with a vertical scroll bar and no horizontal one. The control keeps the
// whole text in its own document, however large; the user may select, copy
// and type, and typing changes only what is shown.
class CBodyEdit : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit CBodyEdit(QWidget* parent = nullptr);
};
