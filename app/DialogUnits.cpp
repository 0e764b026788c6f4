// SPDX-License-Identifier: GPL-3.0-or-later
#include "DialogUnits.h"

#include <QFontMetrics>
#include <QMainWindow>
#include <QWidget>

namespace {

// value * numerator / denominator, rounded half away from zero.
int MulDiv(int value, int numerator, int denominator) {
    // Widened before multiplying, so the product cannot overflow an int.
    const long long product = static_cast<long long>(value) * numerator;
    const long long half = denominator / 2;
    // Division truncates towards zero, so half the divisor is added in the direction of the sign:
    // 81 * 6 / 4 is 121.5 and gives 488 / 4 = 122, and -81 gives -122.
    return static_cast<int>(product >= 0 ? (product + half) / denominator
                                         : (product - half) / denominator);
}

} // namespace

QFont DialogFont() {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPointSize(8);
    // Steers the font matching to another sans serif face if the named family is not installed.
    font.setStyleHint(QFont::SansSerif);
    return font;
}

CDialogBaseUnits DialogBaseUnits(const QFont& font) {
    // Dividing the total by 26 gives twice the average, and adding 1 before halving rounds it. A
    // total of 338 pixels gives 13, then 7, for an average of 6.5.
    const QFontMetrics metrics(font);
    const int letters = metrics.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    // The average over 52 letters, rounded to the nearest pixel.
    return CDialogBaseUnits{(letters / 26 + 1) / 2, metrics.height()};
}

QRect MapDialogRect(const QRect& units, CDialogBaseUnits base) {
    return QRect(MulDiv(units.x(), base.m_nCx, 4), MulDiv(units.y(), base.m_nCy, 8),
                 MulDiv(units.width(), base.m_nCx, 4), MulDiv(units.height(), base.m_nCy, 8));
}

QPoint DialogPosition(const QWidget* owner, QPoint units, CDialogBaseUnits base) {
    const QPoint offset = MapDialogRect(QRect(units, QSize(0, 0)), base).topLeft();
    if (owner == nullptr) {
        return offset;
    }
    QPoint client(0, 0);
    // A hidden menu bar takes no space, so only a visible one moves the client area down.
    if (const auto* frame = qobject_cast<const QMainWindow*>(owner);
        frame != nullptr && frame->menuWidget() != nullptr && frame->menuWidget()->isVisible()) {
        // QRect's bottom is the last row inside the bar: a bar at 0 with height 22 has bottom 21,
        // and the client area starts at 22.
        client.setY(frame->menuWidget()->geometry().bottom() + 1);
    }
    return owner->mapToGlobal(client) + offset;
}
