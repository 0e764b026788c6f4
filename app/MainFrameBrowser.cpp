// The main frame and its browser: the View command that opens it, the
// rebuild after an option changes, the archive switch, and the host's part
// in the browser's long work.

#include "BrowserWnd.h"
#include "MailBrowserApp.h"
#include "MainFrame.h"
#include "NewChild.h"
#include "SkippedFilesNotice.h"

#include <QCloseEvent>
#include <QMdiArea>
#include <new>

namespace {

constexpr const char* OUT_OF_MEMORY = "There is not enough memory to list the whole mail store.";

} // namespace

void CMainFrame::OnViewBrowser() {
    if (m_bBrowserOpen != 0 && m_pBrowserWnd != nullptr) {
        if (m_pBrowserWnd->isMinimized())
            m_pBrowserWnd->showNormal();
        m_mdiArea->setActiveSubWindow(m_pBrowserWnd);
        return;
    }
    if (IsWorkRunning())
        return;

    m_bBrowserEnabled = 0;
    BeginWork();
    StartBusyIndication();
    CBrowserWnd* browser = nullptr;
    try {
        browser = new CBrowserWnd(*this);
    } catch (const std::bad_alloc&) {
        ShowMessage(QString::fromLatin1(OUT_OF_MEMORY));
    }
    StopBusyIndication();
    if (browser != nullptr) {
        // Never too small for its buttons and some lines.
        ShowNewChild(*m_mdiArea, *browser, QSize(320, 240));
        m_pBrowserWnd = browser;
        m_bBrowserOpen = 1;
    }
    m_bBrowserEnabled = 1;
    EndWork();
}

void CMainFrame::RefreshBrowser() {
    if (m_bBrowserOpen == 0 || m_pBrowserWnd == nullptr || IsWorkRunning())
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

void CMainFrame::OnOptionsIncludeArchives() {
    if (IsWorkRunning())
        return;
    m_bIncludeArchives = m_bIncludeArchives == 0 ? 1 : 0;
    updateMenus();
    if (m_bBrowserOpen != 0)
        RefreshBrowser();
}

CScanSettings CMainFrame::ScanSettings() const {
    CScanSettings settings;
    settings.fileCabinetDir = m_strFileCabinetDir;
    settings.archiveDir = m_strArchiveDir;
    settings.includeArchives = m_bIncludeArchives != 0;
    settings.earliestDate = m_strEarliestDate;
    settings.search = m_strSearch;
    return settings;
}

void CMainFrame::ScanFinished(const CScanReport& report) {
    m_strSearch = report.search;
    m_pSkippedNotice->SetSkippedFiles(report.skipped);
}

IPump& CMainFrame::Pump() {
    return theApp().Pump();
}

void CMainFrame::ShowMessage(const QString& text) {
    (void)theApp().DoMessageBox(text);
}

bool CMainFrame::Ask(const QString& question) {
    return theApp().DoMessageBox(question, QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::Question, QMessageBox::Yes) == QMessageBox::Yes;
}

IFileSystem& CMainFrame::FileSystem() {
    return m_pFileSystem != nullptr ? *m_pFileSystem : m_posixFileSystem;
}

void CMainFrame::BeginWork() {
    if (m_nWork++ == 0) {
        if (m_pBrowserWnd != nullptr)
            m_pBrowserWnd->setEnabled(false);
        updateMenus();
    }
}

void CMainFrame::EndWork() {
    if (--m_nWork > 0)
        return;
    theApp().Pump().SetStopRequested(false);
    if (m_pBrowserWnd != nullptr)
        m_pBrowserWnd->setEnabled(true);
    updateMenus();
    if (m_afterWork.empty())
        return;
    // Carried out once the work's own calls have returned.
    QMetaObject::invokeMethod(
        this,
        [this, actions = std::move(m_afterWork)] {
            for (const auto& action : actions)
                action();
        },
        Qt::QueuedConnection);
    m_afterWork.clear();
}

void CMainFrame::AfterWork(std::function<void()> action) {
    if (IsWorkRunning())
        m_afterWork.push_back(std::move(action));
    else
        action();
}

void CMainFrame::OnBrowserClosed() {
    m_bBrowserOpen = 0;
    m_pBrowserWnd = nullptr;
    m_pSkippedNotice->SetSkippedFiles({});
    updateMenus();
}

void CMainFrame::closeEvent(QCloseEvent* event) {
    if (IsWorkRunning()) {
        event->ignore();
        // A scan under way ends at once; the close follows when the work
        // has returned.
        theApp().Pump().SetStopRequested(true);
        if (!m_bCloseDeferred) {
            m_bCloseDeferred = true;
            AfterWork([this] {
                m_bCloseDeferred = false;
                close();
            });
        }
        return;
    }
    OnClose();
    event->accept();
}
