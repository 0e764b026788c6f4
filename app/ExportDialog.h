// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ExportChoices.h"
#include "ExportJob.h"
#include "StoreCount.h"

#include <QDialog>
#include <QTimer>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>

class CImapAccountPage;
class QButtonGroup;
class QFormLayout;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QStackedWidget;

// File > Export Mail...: the choices (format, target, what to export, each
// with how many messages it covers), then the run with its progress and
// Cancel, then the summary; F1 opens the help on exporting. The choices,
// the check of the target, the counts, the run and the summary are plain
// (CExportChoices, CStoreCount, CExportJob, CExportSummary); the dialog
// shows them and asks through the application's message box. The fifth
// target, an IMAP account, takes the account page (CImapAccountPage) in
// place of the target's row; its fields but the password are kept in the
// settings when an upload starts.
class CExportDialog : public QDialog {
    Q_OBJECT

public:
    // listed: how many messages the browser lists now, when it is open;
    // else they are counted as the whole store is, while the dialog is open.
    CExportDialog(QWidget* owner, CAppSettings& settings,
                  std::optional<std::size_t> listed = std::nullopt);
    ~CExportDialog() override;

    // The run while it goes (tests watch it).
    [[nodiscard]] const CExportJob* Job() const { return m_pJob.get(); }
    // Whether a count of the choices still runs.
    [[nodiscard]] bool IsCounting() const { return m_pListedCount || m_pWholeCount; }

    // The progress page as it stands at this point of a run (the screenshot
    // tool shows a fixed one).
    void ShowProgress(const CExportProgress& progress);

    // How often the running export is looked at.
    static constexpr int POLL_MILLISECONDS = 50;

protected:
    void reject() override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    [[nodiscard]] CExportChoices Choices() const;
    // Whether the target chosen is the IMAP account.
    [[nodiscard]] bool Uploads() const;
    void OnTargetKind();
    void OnBrowse();
    void OnExport();
    void OnUpload();
    void StartJob(std::unique_ptr<CExportJob> job, bool upload);
    void OnPoll();
    // The counts of the choices, on threads of their own while the dialog
    // is open, shown as they become known.
    void StartCounting();
    void OnCountPoll();
    void StopCounting();
    void ShowSummary(const CExportSnapshot& snapshot);
    void OnOpenFolder();

    QWidget* MakeChoicesPage();
    QWidget* MakeProgressPage();
    QWidget* MakeSummaryPage();

    CAppSettings& m_settings;
    CExportChoices m_running;    // the choices of the run
    CScanSettings m_runningScan; // and what it scans with
    std::string m_strRunningUrl; // the account of an upload, as shown
    bool m_bUploadRuns = false;  // the run is an upload
    std::unique_ptr<CExportJob> m_pJob;
    QTimer m_poll;
    // The counts of the choices not known yet, and the known ones.
    std::unique_ptr<CStoreCount> m_pListedCount;
    std::unique_ptr<CStoreCount> m_pWholeCount;
    std::optional<CStoreCount::CResult> m_listed;
    std::optional<CStoreCount::CResult> m_whole;
    QTimer m_countPoll;
    QString m_strFolder;

    QStackedWidget* m_pPages = nullptr;
    QComboBox* m_pFormat = nullptr;
    QFormLayout* m_pChoicesForm = nullptr;
    QLayout* m_pTargetRow = nullptr;
    QLineEdit* m_pTarget = nullptr;
    CImapAccountPage* m_pAccount = nullptr;
    QPushButton* m_pStart = nullptr; // Export, or Upload into an account
    QButtonGroup* m_pScope = nullptr;
    QProgressBar* m_pProgress = nullptr;
    QLabel* m_pProgressText = nullptr;
    QLabel* m_pProgressNote = nullptr;
    QLabel* m_pHeadline = nullptr;
    QLabel* m_pTargetText = nullptr;
    QPushButton* m_pDetails = nullptr;
    QListWidget* m_pSkipped = nullptr;
    QPushButton* m_pOpenFolder = nullptr;
};
