// SPDX-License-Identifier: GPL-3.0-or-later
// The main frame and its browser: the View command that opens it, the
// rebuild after an option changes, and the host's part in the browser's long
// work.

#include "BrowserWnd.h"
#include "MailBrowserApp.h"
#include "MainFrame.h"
#include "NewChild.h"
#include "SkippedFilesNotice.h"
#include "StatusBar.h"
#include "StatusTexts.h"

#include <QCloseEvent>
#include <QMdiArea>
#include <new>

namespace {

constexpr const char* OUT_OF_MEMORY = "There is not enough memory to list the whole mail store.";

} // namespace

void CMainFrame::OnViewBrowser() {
    if (IsBrowserOpen()) {
        if (m_pBrowserWnd->isMinimized())
            m_pBrowserWnd->showNormal();
        m_mdiArea->setActiveSubWindow(m_pBrowserWnd);
        return;
    }
    if (IsWorkRunning())
        return;

    m_flags.SetBrowserEnabled(0);
    BeginWork();
    StartBusyIndication();
    CBrowserWnd* browser = nullptr;
    try {
        browser = new CBrowserWnd(*this, m_pump);
    } catch (const std::bad_alloc&) {
        ShowMessage(QString::fromLatin1(OUT_OF_MEMORY));
    }
    StopBusyIndication();
    if (browser != nullptr) {
        // Never too small for its buttons and some lines.
        ShowNewChild(*m_mdiArea, *browser, QSize(320, 240));
        m_pBrowserWnd = browser;
        m_flags.SetBrowserOpen(1);
        browser->setEnabled(false); // until the work ends, as for a rebuild
    }
    m_flags.SetBrowserEnabled(1);
    EndWork();
}

void CMainFrame::RefreshBrowser() {
    if (!IsBrowserOpen() || IsWorkRunning())
        return;
    BeginWork();
    StartBusyIndication();
    try {
        m_pBrowserWnd->Rebuild();
    } catch (const std::bad_alloc&) {
        ShowMessage(QString::fromLatin1(OUT_OF_MEMORY));
    }
    StopBusyIndication();
    EndWork();
}

CScanSettings CMainFrame::ScanSettings() const {
    return m_settings.ScanSettings();
}

void CMainFrame::ScanFinished(const CScanReport& report) {
    // The scan compares in capitals and gives the text back so.
    m_settings.SetSearch(report.m_strSearch);
    m_pSkippedNotice->SetSkippedFiles(report.m_skipped);
}

void CMainFrame::ShowMessage(const QString& text) {
    QuietBusyText();
    (void)theApp().DoMessageBox(text);
}

bool CMainFrame::Ask(const QString& question) {
    QuietBusyText();
    return theApp().DoMessageBox(question, QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::Question, QMessageBox::Yes) == QMessageBox::Yes;
}

IFileSystem& CMainFrame::FileSystem() {
    return m_pFileSystem != nullptr ? *m_pFileSystem : m_posixFileSystem;
}

void CMainFrame::BeginWork() {
    if (m_work.Begin()) {
        if (IsBrowserOpen())
            m_pBrowserWnd->setEnabled(false);
        updateMenus();
    }
}

void CMainFrame::EndWork() {
    if (!m_work.End())
        return;
    m_pump.SetStopRequested(false);
    if (IsBrowserOpen()) {
        m_pBrowserWnd->setEnabled(true);
        m_statusBar->SetListSummary(m_pBrowserWnd->SummaryText());
        // Disabling the window took the focus from the list.
        m_pBrowserWnd->FocusList();
    }
    updateMenus();
    auto actions = m_work.TakeDeferred();
    if (actions.empty())
        return;
    // Carried out once the work's own calls have returned.
    QMetaObject::invokeMethod(
        this,
        [actions = std::move(actions)] {
            for (const auto& action : actions)
                action();
        },
        Qt::QueuedConnection);
}

void CMainFrame::AfterWork(std::function<void()> action) {
    m_work.After(std::move(action));
}

void CMainFrame::OnViewRefresh() {
    RefreshBrowser();
}

void CMainFrame::OnBrowserClosed() {
    m_flags.SetBrowserOpen(0);
    m_pBrowserWnd = nullptr;
    m_statusBar->SetListSummary({});
    m_status.ResetIdleText();
    ShowIdleText();
    m_pSkippedNotice->SetSkippedFiles({});
    updateMenus();
}

void CMainFrame::closeEvent(QCloseEvent* event) {
    if (IsWorkRunning()) {
        event->ignore();
        // A scan under way ends at once; the close follows when the work
        // has returned.
        m_pump.SetStopRequested(true);
        m_work.DeferClose([this] { close(); });
        return;
    }
    OnClose();
    event->accept();
}
