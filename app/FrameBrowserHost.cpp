// SPDX-License-Identifier: GPL-3.0-or-later
#include "FrameBrowserHost.h"

#include "AppTexts.h"
#include "BrowserWnd.h"
#include "EventPump.h"
#include "KeyboardReturn.h"
#include "MainFrame.h"
#include "NewChild.h"
#include "SkippedFilesNotice.h"
#include "StatusBar.h"
#include "StatusTexts.h"
#include "WorkGuard.h"

#include <QMdiArea>
#include <new>

// Stands between the browser window and the main frame: it opens, refreshes and forgets the
// browser, and hands the browser's requests on to the frame. OpenBrowser and RefreshBrowser put
// their work between BeginWork and EndWork, which disable the browser, enable it again and bring
// the menus up to date. What AfterWork was given is carried out after EndWork, from the event
// loop. m_pBrowserWnd may be used only while the frame's flag says the browser is open.
CFrameBrowserHost::CFrameBrowserHost(CMainFrame& frame, CWorkGuard& work, CEventPump& pump)
    : m_frame(frame), m_work(work), m_pump(pump) {}

CFrameBrowserHost::~CFrameBrowserHost() = default;

bool CFrameBrowserHost::IsBrowserOpen() const {
    return m_frame.Flags().BrowserOpen() != 0;
}

void CFrameBrowserHost::OpenBrowser() {
    if (IsBrowserOpen()) {
        if (m_pBrowserWnd->isMinimized())
            m_pBrowserWnd->showNormal();
        m_frame.MdiArea()->setActiveSubWindow(m_pBrowserWnd);
        return;
    }
    // The open flag is set only once the window is built, so this check is what stops a second
    // call during the build.
    if (IsWorkRunning())
        return;

    CFrameFlags& flags = m_frame.Flags();
    flags.SetBrowserEnabled(0);
    BeginWork();
    m_frame.StartBusyIndication();
    CBrowserWnd* browser = nullptr;
    try {
        browser = new CBrowserWnd(*this, m_pump);
    } catch (const std::bad_alloc&) {
        // The failed new leaves browser null; the steps below still run, so the busy indication
        // and the work are ended.
        ShowMessage(QString::fromLatin1(OUT_OF_MEMORY));
    }
    m_frame.StopBusyIndication();
    if (browser != nullptr) {
        // Never too small for its buttons and some lines.
        ShowNewChild(*m_frame.MdiArea(), *browser, QSize(320, 240));
        // Set before the flag, as IsBrowserOpen is what lets the other methods use the pointer.
        m_pBrowserWnd = browser;
        flags.SetBrowserOpen(1);
        browser->setEnabled(false); // until the work ends, as for a rebuild
    }
    // Back on before EndWork, so that its UpdateMenus runs with the flag restored.
    flags.SetBrowserEnabled(1);
    EndWork();
}

void CFrameBrowserHost::RefreshBrowser() {
    if (!IsBrowserOpen() || IsWorkRunning())
        return;
    BeginWork();
    m_frame.StartBusyIndication();
    try {
        m_pBrowserWnd->Rebuild();
    } catch (const std::bad_alloc&) {
        ShowMessage(QString::fromLatin1(OUT_OF_MEMORY));
    }
    m_frame.StopBusyIndication();
    EndWork();
}

CScanSettings CFrameBrowserHost::ScanSettings() const {
    return m_frame.Settings().ScanSettings();
}

void CFrameBrowserHost::ScanFinished(const CScanReport& report, const CSkippedPane& pane) {
    // The scan compares in capitals and gives the text back so.
    m_frame.Settings().SetSearch(report.m_strSearch);
    m_frame.SkippedFilesNotice()->SetPane(pane);
}

void CFrameBrowserHost::SetStatusText(const QString& text) {
    m_frame.SetStatusText(text);
}

void CFrameBrowserHost::SetIdleText(const std::string& text) {
    m_frame.SetIdleText(text);
}

void CFrameBrowserHost::ShowIdleText() {
    m_frame.ShowIdleText();
}

void CFrameBrowserHost::StartBlink() {
    m_frame.StartBlink();
}

void CFrameBrowserHost::StopBlink() {
    m_frame.StopBlink();
}

QMdiArea& CFrameBrowserHost::ViewerArea() {
    return *m_frame.MdiArea();
}

void CFrameBrowserHost::ShowMessage(const QString& text) {
    m_frame.ShowMessage(text);
}

bool CFrameBrowserHost::Ask(const QString& question) {
    return m_frame.Ask(question);
}

std::string CFrameBrowserHost::ArchiveDir() const {
    return m_frame.Settings().ArchiveDir();
}

IFileSystem& CFrameBrowserHost::FileSystem() {
    // A file system set in m_pFileSystem goes first; null means the real one.
    return m_pFileSystem != nullptr ? *m_pFileSystem : m_posixFileSystem;
}

void CFrameBrowserHost::BeginWork() {
    // Only a Begin that returns true sets things up, and EndWork undoes them only when End returns
    // true.
    if (m_work.Begin()) {
        // Disabling the browser hands its keys on to another child, or to
        // none: they come back when the work ends.
        m_pKeys = std::make_unique<CKeyboardReturn>(m_frame, false);
        if (IsBrowserOpen())
            m_pBrowserWnd->setEnabled(false);
        m_frame.UpdateMenus();
    }
}

void CFrameBrowserHost::EndWork() {
    if (!m_work.End())
        return;
    // A stop asked for during this work must not end the next one.
    m_pump.SetStopRequested(false);
    if (IsBrowserOpen()) {
        // Enabled before the keys come back, since a disabled window cannot take the focus.
        m_pBrowserWnd->setEnabled(true);
        m_frame.StatusBar()->SetListSummary(m_pBrowserWnd->SummaryText());
    }
    m_pKeys.reset();
    if (IsBrowserOpen()) {
        // Disabling the window took the focus from the list.
        m_pBrowserWnd->FocusList();
    }
    m_frame.UpdateMenus();
    // The actions run in the order they were taken. With the frame as context, Qt drops the call
    // if the frame is destroyed first.
    auto actions = m_work.TakeDeferred();
    if (actions.empty())
        return;
    // Carried out once the work's own calls have returned.
    QMetaObject::invokeMethod(
        &m_frame,
        [actions = std::move(actions)] {
            for (const auto& action : actions)
                action();
        },
        Qt::QueuedConnection);
}

bool CFrameBrowserHost::IsWorkRunning() const {
    return m_work.IsRunning();
}

void CFrameBrowserHost::AfterWork(std::function<void()> action) {
    m_work.After(std::move(action));
}

void CFrameBrowserHost::OnBrowserClosed() {
    // Flag and pointer go first, so that the calls below find no browser open.
    m_frame.Flags().SetBrowserOpen(0);
    m_pBrowserWnd = nullptr;
    m_frame.StatusBar()->SetListSummary({});
    m_frame.SetIdleText(IDLE_MESSAGE);
    m_frame.ShowIdleText();
    m_frame.SkippedFilesNotice()->SetPane({});
    m_frame.UpdateMenus();
}
