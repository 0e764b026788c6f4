// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRect>
#include <QString>

// A text that a painted window draws on its client area rather than shows
// in a control, and where it stands there: assistive technology reads it as
// a label (PaintedClientAccessible.h).
struct CPaintedText {
    QString m_strText;
    QRect m_rect;
};
