// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ExportChoices.h"
#include "ExportJob.h"

#include <QDialog>
#include <QTimer>
#include <memory>

class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QStackedWidget;

// File > Export Mail...: the choices (format, target, what to export), then
// the run with its progress and Cancel, then the summary. The choices, the
// check of the target, the run and the summary are plain (CExportChoices,
// CExportJob, CExportSummary); the dialog shows them and asks through the
// application's message box.
class CExportDialog : public QDialog {
    Q_OBJECT

public:
    CExportDialog(QWidget* owner, const CAppSettings& settings);
    ~CExportDialog() override;

    // The run while it goes (tests watch it).
    [[nodiscard]] const CExportJob* Job() const { return m_pJob.get(); }

    // The progress page as it stands at this point of a run (the screenshot
    // tool shows a fixed one).
    void ShowProgress(const CExportProgress& progress);

    // How often the running export is looked at.
    static constexpr int POLL_MILLISECONDS = 50;

protected:
    void reject() override;

private:
    [[nodiscard]] CExportChoices Choices() const;
    void OnBrowse();
    void OnExport();
    void OnPoll();
    void ShowSummary(const CExportOutcome& outcome);
    void OnOpenFolder();

    QWidget* MakeChoicesPage();
    QWidget* MakeProgressPage();
    QWidget* MakeSummaryPage();

    const CAppSettings& m_settings;
    CExportChoices m_running; // the choices of the run
    std::unique_ptr<CExportJob> m_pJob;
    QTimer m_poll;
    QString m_strFolder;

    QStackedWidget* m_pPages = nullptr;
    QComboBox* m_pFormat = nullptr;
    QLineEdit* m_pTarget = nullptr;
    QButtonGroup* m_pScope = nullptr;
    QProgressBar* m_pProgress = nullptr;
    QLabel* m_pProgressText = nullptr;
    QLabel* m_pHeadline = nullptr;
    QLabel* m_pTargetText = nullptr;
    QPushButton* m_pDetails = nullptr;
    QListWidget* m_pSkipped = nullptr;
    QPushButton* m_pOpenFolder = nullptr;
};
