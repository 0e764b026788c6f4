// SPDX-License-Identifier: GPL-3.0-or-later
#include "ExportDialog.h"

#include "CountText.h"
#include "ExportSummary.h"
#include "ExportTexts.h"
#include "ImapAccountPage.h"
#include "MailBrowserApp.h"
#include "ResourceImages.h"
#include "SettingsWriteReport.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QUrl>
#include <QVBoxLayout>
#include <tuple>
#include <type_traits>

namespace {

// Leads an export or an upload through three stacked pages: choices, progress and summary. While
// the choices show, a timer polls the message counts for the two scopes. Starting a run stops the
// counts, keeps what the run was given for the summary and hands a job to StartJob; a second timer
// then polls the job's snapshots until one is finished. Whether m_pJob is set tells reject to
// cancel the run or to close the dialog. The values here are the pages' indexes in the stack.
enum EPage { CHOICES_PAGE, PROGRESS_PAGE, SUMMARY_PAGE };

// The format box's item for the account, after the file formats.
constexpr int IMAP_TARGET = std::tuple_size_v<std::remove_cvref_t<decltype(ExportFormatChoices())>>;

// Decodes bytes in the local 8-bit encoding, the reverse of what Choices does with the target
// field, so that a path typed there reads the same in messages and in the summary.
QString Shown(const std::string& text) {
    return QString::fromLocal8Bit(text.data(), static_cast<qsizetype>(text.size()));
}

// The button is made without a parent; it gets one when its row becomes part of a page's layout,
// and that page then owns it.
QPushButton* AddButton(QBoxLayout* row, const char* text, const char* name) {
    auto* button = new QPushButton(QString::fromLatin1(text));
    button->setObjectName(QString::fromLatin1(name));
    // Without this, Enter would press whichever button has the focus instead of the one its page
    // marks as the default.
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

CExportDialog::CExportDialog(QWidget* owner, CAppSettings& settings,
                             std::optional<std::size_t> listed)
    : QDialog(owner), m_settings(settings) {
    // A number the owner already has makes this scope known from the start, and StartCounting then
    // counts the whole store alone.
    if (listed)
        m_listed = CStoreCount::CResult{*listed, false};
    setWindowTitle(QString::fromLatin1(EXPORT_CAPTION));
    // Modal to the main window alone, so that the help that F1 opens beside
    // it can be read and scrolled while the dialog stays open.
    setWindowModality(Qt::WindowModal);
    m_pPages = new QStackedWidget(this);
    // The pages must be added in the order of EPage, since setCurrentIndex is given its values.
    m_pPages->addWidget(MakeChoicesPage());
    m_pPages->addWidget(MakeProgressPage());
    m_pPages->addWidget(MakeSummaryPage());
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pPages);
    m_poll.setInterval(POLL_MILLISECONDS);
    connect(&m_poll, &QTimer::timeout, this, &CExportDialog::OnPoll);
    // Comes after the pages are made, because the first poll writes the texts of the scope
    // buttons.
    StartCounting();
}

void CExportDialog::StartCounting() {
    if (!m_listed)
        m_pListedCount =
            std::make_unique<CStoreCount>(ExportScanSettings(m_settings, EExportScope::Listed));
    m_pWholeCount =
        std::make_unique<CStoreCount>(ExportScanSettings(m_settings, EExportScope::WholeStore));
    m_countPoll.setInterval(POLL_MILLISECONDS);
    connect(&m_countPoll, &QTimer::timeout, this, &CExportDialog::OnCountPoll);
    m_countPoll.start();
    // Polled once right away: the scope buttons are made without text and would stay blank until
    // the timer's first tick.
    OnCountPoll();
}

CExportDialog::~CExportDialog() = default;

QWidget* CExportDialog::MakeChoicesPage() {
    auto* page = new QWidget;
    auto* form = new QFormLayout;
    m_pFormat = new QComboBox;
    m_pFormat->setObjectName(QStringLiteral("format"));
    for (const CExportFormatChoice& choice : ExportFormatChoices())
        m_pFormat->addItem(QString::fromLatin1(choice.m_pText));
    // The four file formats take the indexes 0 to 3, so this item gets 4, the value of IMAP_TARGET
    // that Uploads compares with.
    m_pFormat->addItem(QString::fromLatin1(EXPORT_FORMAT_IMAP));
    // Connected only after the items are in: adding the first one moves the current index from -1
    // to 0, which would run OnTargetKind before the form rows it shows and hides are there.
    connect(m_pFormat, &QComboBox::currentIndexChanged, this, &CExportDialog::OnTargetKind);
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
    m_pChoicesForm = form;
    m_pTargetRow = targetRow;
    // Hidden until chosen, so that it takes no room from the file formats.
    m_pAccount = new CImapAccountPage(m_settings.ImapAccount());
    form->addRow(m_pAccount);
    form->setRowVisible(m_pAccount, false);

    auto* scopeColumn = new QVBoxLayout;
    m_pScope = new QButtonGroup(page);
    const std::pair<const char*, const char*> scopes[] = {{EXPORT_SCOPE_TIP_LISTED, "listed"},
                                                          {EXPORT_SCOPE_TIP_WHOLE, "whole"}};
    for (int i = 0; i < 2; ++i) {
        auto* button = new QRadioButton;
        button->setToolTip(QString::fromLatin1(scopes[i].first));
        button->setObjectName(QString::fromLatin1(scopes[i].second));
        // The id carries the choice: 0 is what the browser lists, 1 the whole store, as Choices
        // and OnUpload read it. The text with the count comes from OnCountPoll.
        m_pScope->addButton(button, i);
        scopeColumn->addWidget(button);
    }
    m_pScope->button(0)->setChecked(true);
    form->addRow(QStringLiteral("Export:"), scopeColumn);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    m_pStart = AddButton(buttons, EXPORT_START, "export");
    m_pStart->setDefault(true);
    connect(m_pStart, &QPushButton::clicked, this, &CExportDialog::OnExport);
    // reject is virtual, so this reaches the dialog's own override, which stops the counts before
    // it closes.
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
    m_pProgress->setAccessibleName(QString::fromLatin1(EXPORT_PROGRESS_SPOKEN));
    column->addWidget(m_pProgress);
    m_pProgressText = AddLabel(column, "progressText");
    m_pProgressNote = AddLabel(column, "progressNote");
    m_pProgressNote->setText(QString::fromLatin1(UPLOAD_NOT_TAKEN_BACK));
    m_pProgressNote->hide();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    // Goes the same way as Escape. While a job is set this does not close the dialog; the summary
    // page follows once the job reports that it has finished.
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
    m_pSkipped->setAccessibleName(QString::fromLatin1(EXPORT_DETAILS_SPOKEN));
    m_pSkipped->hide();
    column->addWidget(m_pSkipped);
    auto* buttons = new QHBoxLayout;
    m_pDetails = AddButton(buttons, "&Details", "details");
    m_pDetails->setCheckable(true);
    // The button's checked state is what shows the list, so the details stay folded away until the
    // user asks for them.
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

// For the file formats only: the account's index, 4, lies past the end of the four-entry table.
// Callers therefore ask Uploads first.
CExportChoices CExportDialog::Choices() const {
    CExportChoices choices;
    choices.m_format =
        ExportFormatChoices()[static_cast<std::size_t>(m_pFormat->currentIndex())].m_format;
    choices.m_strTarget = m_pTarget->text().toLocal8Bit().toStdString();
    choices.m_scope = m_pScope->checkedId() == 1 ? EExportScope::WholeStore : EExportScope::Listed;
    return choices;
}

void CExportDialog::OnCountPoll() {
    const auto take = [](std::unique_ptr<CStoreCount>& count,
                         std::optional<CStoreCount::CResult>& known) {
        // A finished count is released as soon as its result is taken. Without a count the result
        // is not touched, so a number given to the constructor, or taken at an earlier poll, stays
        // as it is.
        if (count && (known = count->Result()))
            count.reset();
    };
    take(m_pListedCount, m_listed);
    take(m_pWholeCount, m_whole);
    // A scope reads as still counting while it has no result, as unreadable when the store could
    // not be read, and otherwise gives its number of messages.
    const auto label = [](const char* choice, const std::optional<CStoreCount::CResult>& count) {
        const std::string said = !count ? EXPORT_SCOPE_COUNTING
                                 : count->m_bStoreUnreadable
                                     ? EXPORT_SCOPE_UNREADABLE
                                     : CountedText(count->m_nMessages, "message", "messages");
        return QString::fromLatin1(choice) + QString::fromStdString(said);
    };
    m_pScope->button(0)->setText(label(EXPORT_SCOPE_LISTED, m_listed));
    m_pScope->button(1)->setText(label(EXPORT_SCOPE_WHOLE, m_whole));
    if (!IsCounting())
        m_countPoll.stop();
}

// Results already taken are kept. A second call changes nothing, so each way out of the choices
// page may call it.
void CExportDialog::StopCounting() {
    m_countPoll.stop();
    m_pListedCount.reset();
    m_pWholeCount.reset();
}

bool CExportDialog::Uploads() const {
    return m_pFormat->currentIndex() == IMAP_TARGET;
}

void CExportDialog::OnTargetKind() {
    const bool upload = Uploads();
    m_pChoicesForm->setRowVisible(m_pTargetRow, !upload);
    m_pChoicesForm->setRowVisible(m_pAccount, upload);
    // The button says what it starts: nothing is exported into an account.
    m_pStart->setText(QString::fromLatin1(upload ? UPLOAD_START : EXPORT_START));
    // The account's rows and the single target row differ in height, so the dialog is fitted again
    // to what is visible now.
    adjustSize();
}

void CExportDialog::OnBrowse() {
    if (Uploads())
        return; // the file row is hidden then
    // The chooser itself asks nothing about replacing: Export does.
    const bool oneFile = WritesOneFile(Choices().m_format);
    const QString chosen =
        oneFile ? QFileDialog::getSaveFileName(this, QString::fromLatin1(EXPORT_CAPTION),
                                               m_pTarget->text(), QString(), nullptr,
                                               QFileDialog::DontConfirmOverwrite)
                : QFileDialog::getExistingDirectory(this, QString::fromLatin1(EXPORT_CAPTION),
                                                    m_pTarget->text());
    // A chooser that was cancelled gives an empty string, and the target typed before stays.
    if (!chosen.isEmpty())
        m_pTarget->setText(chosen);
}

void CExportDialog::OnExport() {
    if (Uploads()) {
        OnUpload();
        return;
    }
    const CExportChoices choices = Choices();
    const CScanSettings scan = ExportScanSettings(m_settings, choices.m_scope);
    // Looked at once here, and once more by the run just before it writes.
    const CExportCheck check = CheckExportChoices(choices, scan, false);
    if (check.m_kind == CExportCheck::EKind::AskToReplace) {
        // No is the preset answer, so Enter pressed without reading replaces nothing.
        if (theApp().DoMessageBox(Shown(check.m_strText), QMessageBox::Yes | QMessageBox::No,
                                  QMessageBox::Question, QMessageBox::No) != QMessageBox::Yes)
            return;
    } else if (check.m_kind != CExportCheck::EKind::Ready) {
        (void)theApp().DoMessageBox(Shown(check.m_strText));
        return;
    }
    // The export's own scan needs the disk more than the counts do.
    StopCounting();
    // Kept because ShowSummary describes the run after the job itself has been released.
    m_running = choices;
    m_runningScan = scan;
    StartJob(std::make_unique<CExportJob>(choices, scan), false);
}

void CExportDialog::OnUpload() {
    const CImapAccountFields fields = m_pAccount->Fields();
    // Gives either an account or the reason for refusing the fields; nothing is saved or started
    // without an account.
    const CImapAccountCheck check = CheckImapAccount(fields, m_pAccount->Password());
    if (!check.m_account) {
        (void)theApp().DoMessageBox(Shown(check.m_strRefusal));
        return;
    }
    // Kept whether or not the upload gets in: the user mends a wrong
    // server or name more easily than types it all again.
    if (const CProfileWrite write = m_settings.SaveImapAccount(fields); !write)
        (void)theApp().DoMessageBox(
            Shown(SettingsWriteFailureText(m_settings.IniPath(), write.m_nError)));
    // Reached also when the account could not be saved: that is reported, but does not hold the
    // upload back.
    StopCounting();
    // An upload has no target file or directory; its summary names the account's URL instead.
    m_running = {};
    m_strRunningUrl = ImapUrlOf(*check.m_account);
    // Read straight from the buttons, since Choices would also look up a file format, and the
    // account has none.
    const EExportScope scope =
        m_pScope->checkedId() == 1 ? EExportScope::WholeStore : EExportScope::Listed;
    m_runningScan = ExportScanSettings(m_settings, scope);
    StartJob(std::make_unique<CExportJob>(*check.m_account, m_pAccount->Password(), m_runningScan),
             true);
}

void CExportDialog::StartJob(std::unique_ptr<CExportJob> job, bool upload) {
    m_pProgress->setRange(0, 0); // busy until the store is listed whole
    m_pProgressText->setText(QString());
    // ShowProgress words its text by this, and reject asks before stopping only when it is set.
    m_bUploadRuns = upload;
    m_pProgressNote->setVisible(upload);
    m_pPages->setCurrentIndex(PROGRESS_PAGE);
    m_pJob = std::move(job);
    // Started last, because OnPoll uses m_pJob without asking whether it is set.
    m_poll.start();
}

void CExportDialog::OnPoll() {
    const CExportSnapshot snapshot = m_pJob->Snapshot();
    if (snapshot.m_bFinished) {
        // Stopped before ShowSummary releases the job, so that no later tick finds m_pJob null.
        m_poll.stop();
        ShowSummary(snapshot);
        return;
    }
    ShowProgress(snapshot.m_progress);
}

void CExportDialog::ShowProgress(const CExportProgress& progress) {
    m_pPages->setCurrentIndex(PROGRESS_PAGE);
    // Busy, with the count of files read, until the total is final; then
    // the part done of it, which only grows.
    if (progress.m_total) {
        // With 50 done of a total of 200 the bar stands at a quarter. A total of 0 gives the range
        // 0 to 0, which Qt shows as busy.
        m_pProgress->setRange(0, static_cast<int>(*progress.m_total));
        m_pProgress->setValue(static_cast<int>(progress.Done()));
    } else {
        m_pProgress->setRange(0, 0);
    }
    m_pProgressText->setText(QString::fromStdString(ProgressText(progress, m_bUploadRuns)));
}

void CExportDialog::ShowSummary(const CExportSnapshot& snapshot) {
    // From here on reject closes the dialog instead of cancelling. The snapshot is OnPoll's own
    // object and is still there to be read.
    m_pJob.reset();
    const CExportOutcome& outcome = snapshot.m_outcome;
    // The upload part of the snapshot decides which summary is made: with it the account's URL is
    // named, without it the target and whether that is one file or a directory.
    const CExportSummary summary =
        snapshot.m_upload
            ? SummariseUpload(outcome, *snapshot.m_upload, m_runningScan, m_strRunningUrl)
            : SummariseExport(outcome, m_runningScan, m_running.m_strTarget,
                              WritesOneFile(m_running.m_format));
    m_pHeadline->setText(Shown(summary.m_strHeadline));
    m_pTargetText->setText(Shown(summary.m_strTarget));
    m_pTargetText->setVisible(!summary.m_strTarget.empty());
    m_strFolder = Shown(summary.m_strFolder);
    // Without a folder the button is hidden, so OnOpenFolder is not offered an empty path.
    m_pOpenFolder->setVisible(!summary.m_strFolder.empty());
    m_pSkipped->clear();
    for (const std::string& line : summary.m_details)
        m_pSkipped->addItem(Shown(line));
    m_pDetails->setVisible(!summary.m_details.empty());
    m_pPages->setCurrentIndex(SUMMARY_PAGE);
}

void CExportDialog::OnOpenFolder() {
    // When the desktop cannot open the folder, the message names it, so that the user can still
    // find it by hand.
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(m_strFolder)))
        (void)theApp().DoMessageBox(QString::fromLatin1(EXPORT_NO_FILE_MANAGER).arg(m_strFolder));
}

void CExportDialog::keyPressEvent(QKeyEvent* event) {
    // Matches F1 without modifiers alone. Shift+F1 and the other keys go on to QDialog, which
    // turns Escape into reject.
    if (event->keyCombination() == QKeyCombination(Qt::Key_F1)) {
        theApp().ShowHelp(HelpPageUrl(QStringLiteral("export.html")));
        return;
    }
    QDialog::keyPressEvent(event);
}

// With a job running this only asks it to stop: the dialog stays open, and OnPoll shows the
// summary when the job has finished. The question's message box runs its own event loop, in which
// OnPoll may meanwhile release the job; m_pJob is therefore looked at again after the answer.
void CExportDialog::reject() {
    // No job is set on the choices page before a start, nor on the summary page after a run; in
    // both cases the dialog simply closes.
    if (!m_pJob) {
        StopCounting(); // the count is of no use once the dialog goes
        QDialog::reject();
        return;
    }
    // Cancel or Escape while the export runs: it stops and takes its output
    // away, and the summary says so. An upload keeps what it uploaded, which
    // the user is told before it stops.
    if (m_bUploadRuns &&
        theApp().DoMessageBox(
            Shown(std::string(UPLOAD_STOP_QUESTION) + "\r\n" + UPLOAD_NOT_TAKEN_BACK),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::Question,
            QMessageBox::Yes) != QMessageBox::Yes)
        return;
    // The run may have ended while the box was open.
    if (m_pJob)
        m_pJob->Cancel();
}
