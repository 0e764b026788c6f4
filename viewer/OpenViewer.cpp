#include "OpenViewer.h"

#include "MessageFileError.h"
#include "ViewerWnd.h"

#include <QFile>
#include <QMdiArea>
#include <algorithm>
#include <new>

namespace {

QString DecodePath(const std::string& path) {
    return QFile::decodeName(QByteArray(path.data(), static_cast<qsizetype>(path.size())));
}

// The text for a message file that cannot be shown: the path on a line of
// its own, then what is wrong with the file.
QString CannotShow(const std::string& path, const QString& reason) {
    return QStringLiteral("This message cannot be shown. The file\n%1\n%2.")
        .arg(DecodePath(path), reason);
}

// A new viewer's size: three quarters of the area, as a new child window
// usually opens, but never too small to show its header.
QSize DefaultSize(const QMdiArea& area) {
    return (area.viewport()->size() * 3 / 4).expandedTo(QSize(480, 320));
}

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

CViewerWnd* OpenViewer(QMdiArea& area, const std::string& path,
                       const std::function<void(const QString&)>& showMessage) {
    CViewerWnd* viewer = nullptr;
    try {
        viewer = new CViewerWnd(path);
    } catch (const CMessageFileError& error) {
        showMessage(CannotShow(error.Path(), QString::fromLocal8Bit(error.Reason())));
        return nullptr;
    } catch (const std::bad_alloc&) {
        showMessage(CannotShow(path, QStringLiteral("is too large for the memory left")));
        return nullptr;
    }

    const QMdiSubWindow* active = area.activeSubWindow();
    const bool maximised = active && active->isMaximized();
    area.addSubWindow(viewer);
    viewer->resize(DefaultSize(area));
    if (maximised) {
        viewer->showMaximized();
    } else {
        viewer->show();
        KeepInside(*viewer, area);
    }
    area.setActiveSubWindow(viewer);
    return viewer;
}
