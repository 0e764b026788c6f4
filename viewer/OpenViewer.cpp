// SPDX-License-Identifier: GPL-3.0-or-later
#include "OpenViewer.h"

#include "MessageFileError.h"
#include "NewChild.h"
#include "ViewerTexts.h"
#include "ViewerWnd.h"

#include <QMdiArea>
#include <new>

namespace {

// The text for a message file that cannot be shown: the path on a line of
// its own, then what is wrong with the file.
QString CannotShow(const std::string& path, const QString& reason) {
    return QString::fromLatin1(CANNOT_SHOW_MESSAGE).arg(PathText(path), reason);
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
        showMessage(CannotShow(path, QString::fromLatin1(TOO_LARGE_REASON)));
        return nullptr;
    }

    // Never too small to show its header.
    ShowNewChild(area, *viewer, QSize(480, 320));
    return viewer;
}
