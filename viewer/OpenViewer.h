// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <functional>
#include <string>

class CViewerWnd;
class QMdiArea;

// Opens a viewer on the message file at `path` (native path bytes) as a new
// child of `area`: maximised when the active child is, otherwise at the
// area's next place. When the file is missing, unreadable or damaged, no
// window is made and `showMessage` gets one text that names the file and says
// why it cannot be shown. Returns the new viewer (owned by the area; it
// deletes itself when closed), or null.
CViewerWnd* OpenViewer(QMdiArea& area, const std::string& path,
                       const std::function<void(const QString&)>& showMessage);
