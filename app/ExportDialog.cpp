// SPDX-License-Identifier: GPL-3.0-or-later
#include "ExportDialog.h"

#include "ExportSummary.h"
#include "ExportTexts.h"
#include "MailBrowserApp.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace {

enum EPage { CHOICES_PAGE, PROGRESS_PAGE, SUMMARY_PAGE };

QString Shown(const std::string& text) {
    return QString::fromLocal8Bit(text.data(), static_cast<qsizetype>(text.size()));
}

QPushButton* AddButton(QBoxLayout* row, const char* text, const char* name) {
    auto* button = new QPushButton(QString::fromLatin1(text));
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(false);
    row->addWidget(button);
    return button;
}

QLabel* AddLabel(QBoxLayout* column, const char* name) {
    auto* label = new QLabel;
    label->setObjectName(QString::fromLatin1(name));
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText); // paths and reasons come from outside
    column->addWidget(label);
    return label;
}

} // namespace

CExportDialog::CExportDialog(QWidget* owner, const CAppSettings& settings)
    : QDialog(owner), m_settings(settings) {
    setWindowTitle(QString::fromLatin1(EXPORT_CAPTION));
    m_pPages = new QStackedWidget(this);
    m_pPages->addWidget(MakeChoicesPage());
    m_pPages->addWidget(MakeProgressPage());
    m_pPages->addWidget(MakeSummaryPage());
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pPages);
    m_poll.setInterval(POLL_MILLISECONDS);
    connect(&m_poll, &QTimer::timeout, this, &CExportDialog::OnPoll);
}

CExportDialog::~CExportDialog() = default;

QWidget* CExportDialog::MakeChoicesPage() {
    auto* page = new QWidget;
    auto* form = new QFormLayout;
    m_pFormat = new QComboBox;
    m_pFormat->setObjectName(QStringLiteral("format"));
    for (const CExportFormatChoice& choice : ExportFormatChoices())
        m_pFormat->addItem(QString::fromLatin1(choice.m_pText));
    form->addRow(QStringLiteral("&Format:"), m_pFormat);

    auto* targetRow = new QHBoxLayout;
    m_pTarget = new QLineEdit;
    m_pTarget->setObjectName(QStringLiteral("target"));
    m_pTarget->setMinimumWidth(320);
    targetRow->addWidget(m_pTarget);
    connect(AddButton(targetRow, "&Browse...", "browse"), &QPushButton::clicked, this,
            &CExportDialog::OnBrowse);
    // A label of a row of several controls names its field itself, so that
    // its mnemonic goes there.
    auto* targetLabel = new QLabel(QStringLiteral("&To:"));
    targetLabel->setBuddy(m_pTarget);
    form->addRow(targetLabel, targetRow);

    auto* scopeColumn = new QVBoxLayout;
    m_pScope = new QButtonGroup(page);
    const std::pair<const char*, const char*> scopes[] = {{EXPORT_SCOPE_LISTED, "listed"},
                                                          {EXPORT_SCOPE_WHOLE, "whole"}};
    for (int i = 0; i < 2; ++i) {
        auto* button = new QRadioButton(QString::fromLatin1(scopes[i].first));
        button->setObjectName(QString::fromLatin1(scopes[i].second));
        m_pScope->addButton(button, i);
        scopeColumn->addWidget(button);
    }
    m_pScope->button(0)->setChecked(true);
    form->addRow(QStringLiteral("Export:"), scopeColumn);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    QPushButton* start = AddButton(buttons, "&Export", "export");
    start->setDefault(true);
    connect(start, &QPushButton::clicked, this, &CExportDialog::OnExport);
    connect(AddButton(buttons, "Close", "close"), &QPushButton::clicked, this, &QDialog::reject);
    auto* column = new QVBoxLayout(page);
    column->addLayout(form);
    column->addLayout(buttons);
    return page;
}

QWidget* CExportDialog::MakeProgressPage() {
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    m_pProgress = new QProgressBar;
    m_pProgress->setObjectName(QStringLiteral("progress"));
    m_pProgress->setTextVisible(false);
    column->addWidget(m_pProgress);
    m_pProgressText = AddLabel(column, "progressText");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    connect(AddButton(buttons, "Cancel", "cancel"), &QPushButton::clicked, this,
            &CExportDialog::reject);
    column->addStretch();
    column->addLayout(buttons);
    return page;
}

QWidget* CExportDialog::MakeSummaryPage() {
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    m_pHeadline = AddLabel(column, "headline");
    m_pTargetText = AddLabel(column, "targetText");
    m_pTargetText->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_pSkipped = new QListWidget;
    m_pSkipped->setObjectName(QStringLiteral("skipped"));
    m_pSkipped->hide();
    column->addWidget(m_pSkipped);
    auto* buttons = new QHBoxLayout;
    m_pDetails = AddButton(buttons, "&Details", "details");
    m_pDetails->setCheckable(true);
    connect(m_pDetails, &QPushButton::toggled, m_pSkipped, &QWidget::setVisible);
    m_pOpenFolder = AddButton(buttons, "&Open Folder", "openFolder");
    connect(m_pOpenFolder, &QPushButton::clicked, this, &CExportDialog::OnOpenFolder);
    buttons->addStretch();
    QPushButton* close = AddButton(buttons, "Close", "done");
    close->setDefault(true);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    column->addLayout(buttons);
    return page;
}

CExportChoices CExportDialog::Choices() const {
    CExportChoices choices;
    choices.m_format =
        ExportFormatChoices()[static_cast<std::size_t>(m_pFormat->currentIndex())].m_format;
    choices.m_strTarget = m_pTarget->text().toLocal8Bit().toStdString();
    choices.m_scope = m_pScope->checkedId() == 1 ? EExportScope::WholeStore : EExportScope::Listed;
    return choices;
}

void CExportDialog::OnBrowse() {
    // The chooser itself asks nothing about replacing: Export does.
    const bool oneFile = WritesOneFile(Choices().m_format);
    const QString chosen =
        oneFile ? QFileDialog::getSaveFileName(this, QString::fromLatin1(EXPORT_CAPTION),
                                               m_pTarget->text(), QString(), nullptr,
                                               QFileDialog::DontConfirmOverwrite)
                : QFileDialog::getExistingDirectory(this, QString::fromLatin1(EXPORT_CAPTION),
                                                    m_pTarget->text());
    if (!chosen.isEmpty())
        m_pTarget->setText(chosen);
}

void CExportDialog::OnExport() {
    const CExportChoices choices = Choices();
    const CScanSettings scan = ExportScanSettings(m_settings, choices.m_scope);
    // Looked at once here, and once more by the run just before it writes.
    const CExportCheck check = CheckExportChoices(choices, scan, false);
    if (check.m_kind == CExportCheck::EKind::AskToReplace) {
        if (theApp().DoMessageBox(Shown(check.m_strText), QMessageBox::Yes | QMessageBox::No,
                                  QMessageBox::Question, QMessageBox::No) != QMessageBox::Yes)
            return;
    } else if (check.m_kind != CExportCheck::EKind::Ready) {
        (void)theApp().DoMessageBox(Shown(check.m_strText));
        return;
    }
    m_running = choices;
    m_pProgress->setRange(0, 0); // busy until the scan has found files
    m_pProgressText->setText(QString());
    m_pPages->setCurrentIndex(PROGRESS_PAGE);
    m_pJob = std::make_unique<CExportJob>(choices, scan);
    m_poll.start();
}

void CExportDialog::OnPoll() {
    const CExportSnapshot snapshot = m_pJob->Snapshot();
    if (snapshot.m_bFinished) {
        m_poll.stop();
        ShowSummary(snapshot.m_outcome);
        return;
    }
    ShowProgress(snapshot.m_progress);
}

void CExportDialog::ShowProgress(const CExportProgress& progress) {
    m_pPages->setCurrentIndex(PROGRESS_PAGE);
    if (progress.m_nFound > 0) {
        m_pProgress->setRange(0, static_cast<int>(progress.m_nFound));
        m_pProgress->setValue(static_cast<int>(progress.m_nExported + progress.m_nSkipped));
    }
    m_pProgressText->setText(QString::fromStdString(ProgressText(progress)));
}

void CExportDialog::ShowSummary(const CExportOutcome& outcome) {
    m_pJob.reset();
    const CExportSummary summary =
        SummariseExport(outcome, m_running.m_strTarget, WritesOneFile(m_running.m_format));
    m_pHeadline->setText(Shown(summary.m_strHeadline));
    m_pTargetText->setText(Shown(summary.m_strTarget));
    m_pTargetText->setVisible(!summary.m_strTarget.empty());
    m_strFolder = Shown(summary.m_strFolder);
    m_pOpenFolder->setVisible(!summary.m_strFolder.empty());
    m_pSkipped->clear();
    for (const std::string& line : summary.m_details)
        m_pSkipped->addItem(Shown(line));
    m_pDetails->setVisible(!summary.m_details.empty());
    m_pPages->setCurrentIndex(SUMMARY_PAGE);
}

void CExportDialog::OnOpenFolder() {
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(m_strFolder)))
        (void)theApp().DoMessageBox(QString::fromLatin1(EXPORT_NO_FILE_MANAGER).arg(m_strFolder));
}

void CExportDialog::reject() {
    if (!m_pJob) {
        QDialog::reject();
        return;
    }
    // Cancel or Escape while the export runs: it stops and takes its output
    // away, and the summary says so.
    m_pJob->Cancel();
}
