// SPDX-License-Identifier: GPL-3.0-or-later
#include "BenchFrame.h"

#include "MailBrowserApp.h"
#include "MainFrame.h"
#include "PaintWatch.h"
#include "ProfileFile.h"
#include "SettingsKeys.h"
#include "StoredSettings.h"

#include <QWindow>
#include <stdexcept>
#include <system_error>

namespace {

// The offscreen platform's screen.
constexpr const char* WHOLE_SCREEN = "0,0,800,600";

void Write(const CProfileFile& ini, const char* key, const std::string& value) {
    if (!ini.WriteString(SETTINGS_SECTION, key, value))
        throw std::runtime_error("the bench could not write " + ini.Path());
}

} // namespace

// m_previousDir is initialised by a call that already changes the working directory and uses
// m_dir, so m_dir has to stay declared before it.
CBenchFrame::CBenchFrame(CMailBrowserApp& app, const CBenchStore& store)
    : m_app(app), m_previousDir(EnterWorkingDirectory(store)) {
    try {
        Start();
    } catch (...) {
        // No destructor runs for an object whose constructor throws, so the hook and the working
        // directory are put back here.
        Stop();
        throw;
    }
}

CBenchFrame::~CBenchFrame() {
    Stop();
}

void CBenchFrame::Start() {
    // Set before InitInstance, so that a box shown during start-up is collected too.
    m_app.SetMessageBoxHook([this](const QString& text, QMessageBox::StandardButtons,
                                   QMessageBox::Icon icon, QMessageBox::StandardButton) {
        // Delete's and Archive's questions are answered Yes; any other box
        // tells of a failure.
        if (icon == QMessageBox::Question)
            return QMessageBox::Yes;
        m_messages.append(text);
        return QMessageBox::Ok;
    });
    m_app.InitInstance();
    Frame().Settings().SetIncludeArchives(1);
    QWindow* window = Frame().windowHandle();
    // Waits until the window is really on screen, so that no figure includes its first showing.
    ProcessEventsUntil([window] { return window->isExposed(); }, "the main frame was not shown");
}

void CBenchFrame::Stop() {
    (void)m_app.ExitInstance(0);
    // The hook captures this, so it must not outlive the frame; it is cleared after ExitInstance
    // so that boxes shown while shutting down still reach it.
    m_app.SetMessageBoxHook({});
    std::error_code ignored; // the bench ends soon after; nothing else is relative
    // Leaves the temporary directory before m_dir's destructor deletes it. The error_code form
    // does not throw on failure, which matters in a destructor.
    std::filesystem::current_path(m_previousDir, ignored);
}

// Runs from the initialiser list, before m_messages exists, so it may use only m_dir. The
// directory changes last: a failure while writing the settings leaves nothing to undo.
std::filesystem::path CBenchFrame::EnterWorkingDirectory(const CBenchStore& store) const {
    if (!m_dir.isValid())
        throw std::runtime_error("the bench could not make a working directory for the frame");
    const std::filesystem::path dir = m_dir.path().toStdString();
    const CProfileFile ini(FormSettingsPath(dir.string()));
    // Made absolute while the old working directory still holds; a relative store path would
    // otherwise be looked up in the temporary directory.
    Write(ini, KEY_FILE_CABINET_DIR, std::filesystem::absolute(store.FileCabinetDir()).string());
    Write(ini, KEY_ARCHIVE_DIR, std::filesystem::absolute(store.ArchiveDir()).string());
    Write(ini, KEY_EARLIEST_DATE, CBenchStore::EVERY_DATE);
    Write(ini, KEY_MAIN_FRAME_WINDOW, WHOLE_SCREEN);
    std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(dir);
    return previous;
}

// Valid only once InitInstance has made the main frame.
CMainFrame& CBenchFrame::Frame() const {
    return *m_app.MainFrame();
}

void CBenchFrame::ExpectNoMessage(const std::string& during) {
    if (m_messages.isEmpty())
        return;
    const std::string text = m_messages.join(QStringLiteral(" / ")).toStdString();
    // Emptied before the throw, so that a later check reports only what came after this one.
    m_messages.clear();
    throw std::runtime_error("the program showed a message box " + during + ": " + text);
}
