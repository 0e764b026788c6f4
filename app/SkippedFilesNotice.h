// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Scan.h"

#include <QLabel>
#include <vector>

// The status bar's notice of the message files the last scan skipped: "3
// files skipped", with the files and what is wrong with each in its tooltip,
// and where to learn more. Hidden while the scan skipped nothing, so that a
// store with damaged files never costs the user a message box per file.
class CSkippedFilesNotice : public QLabel {
    Q_OBJECT

public:
    // How many files the tooltip names; the rest are counted.
    static constexpr std::size_t LISTED_FILES = 20;

    explicit CSkippedFilesNotice(QWidget* parent = nullptr);

    void SetSkippedFiles(const std::vector<CSkippedFile>& skipped);
};
