// SPDX-License-Identifier: GPL-3.0-or-later
#include "ElidedLabel.h"

#include <QPainter>
#include <QStyle>

namespace {

// Draws a label's text shortened to the room it has. The size hint and the painting take the same
// indent, frame and margin into account, so that the dots fit at the narrowest width.
const QString kDots = QStringLiteral("...");

} // namespace

CElidedLabel::CElidedLabel(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
}

int CElidedLabel::Indent() const {
    // As a label's own: half an x before the text of a framed one.
    if (indent() >= 0)
        return indent();
    return frameWidth() > 0 ? fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2 : 0;
}

QSize CElidedLabel::minimumSizeHint() const {
    const int around = 2 * (frameWidth() + margin()) + Indent();
    return {fontMetrics().horizontalAdvance(kDots) + around, QLabel::minimumSizeHint().height()};
}

void CElidedLabel::paintEvent(QPaintEvent* event) {
    // Called on QFrame, past QLabel, whose own painting would draw the whole text under the
    // shortened one.
    QFrame::paintEvent(event); // the pane's frame
    QPainter painter(this);
    const QRect room = contentsRect().adjusted(margin() + Indent(), margin(), -margin(), -margin());
    const QString shown = fontMetrics().elidedText(text(), Qt::ElideRight, room.width());
    style()->drawItemText(&painter, room, static_cast<int>(alignment()), palette(), isEnabled(),
                          shown, foregroundRole());
}
