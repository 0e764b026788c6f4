// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "SkippedPane.h"

#include <QLabel>

// The status bar's pane of what the listed scan could not read: "1
// directory not read, 3 files skipped", with each directory and file and
// what is wrong with it in its tooltip, and where to learn more
// (SkippedPane.h says what it says). Hidden while the scan read everything,
// so that a store with damaged files or a locked folder never costs the
// user a message box, nor the lines of the mail that could be read.
class CSkippedFilesNotice : public QLabel {
    Q_OBJECT

public:
    explicit CSkippedFilesNotice(QWidget* parent = nullptr);

    void SetPane(const CSkippedPane& pane);
};
