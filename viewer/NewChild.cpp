// SPDX-License-Identifier: GPL-3.0-or-later
#include "NewChild.h"

#include "OutsideText.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <algorithm>

namespace {

// The area places a new child where it overlaps the others least, which can
// be partly outside the area: moved back in, as far as it fits.
void KeepInside(QMdiSubWindow& child, const QMdiArea& area) {
    const QSize room = area.viewport()->size();
    QRect place = child.geometry();
    place.moveLeft(std::max(0, std::min(place.left(), room.width() - place.width())));
    place.moveTop(std::max(0, std::min(place.top(), room.height() - place.height())));
    if (place != child.geometry())
        child.setGeometry(place);
}

} // namespace

void ShowNewChild(QMdiArea& area, QMdiSubWindow& child, const QSize& minimum) {
    const QMdiSubWindow* active = area.activeSubWindow();
    const bool maximised = active != nullptr && active->isMaximized();
    // Sized before it goes in: the area maximises a child it activates
    // while the active one is maximised, and keeps the size it had then to
    // restore it to.
    child.resize((area.viewport()->size() * 3 / 4).expandedTo(minimum));
    area.addSubWindow(&child);
    if (maximised) {
        child.showMaximized();
    } else {
        child.show();
        KeepInside(child, area);
    }
    area.setActiveSubWindow(&child);
}

QString PathText(const std::string& path) {
    return QString::fromStdString(ShownAsIs(path));
}
