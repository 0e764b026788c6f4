// SPDX-License-Identifier: GPL-3.0-or-later
// quorvine-screenshots OUTDIR
//
// Builds the real main window without a display, opens two empty child
// windows so that the Window menu lists them, opens that menu with Tile
// Horizontal highlighted and saves the window with the menu over it as
// OUTDIR/main-window.png; then saves the About box as OUTDIR/about.png and
// the three Options dialogs, filled with the default settings (the search
// with a text typed), as OUTDIR/config.png, OUTDIR/earliest-date.png and
// OUTDIR/search.png. Last it writes the demo store, opens the browser on all
// of it (archive included) with one correspondent and one group open and a
// message in a viewer beside it, and saves that as OUTDIR/browser.png; then
// runs the export dialog, and saves its progress page (at a fixed count) and
// its summary as OUTDIR/export-progress.png and OUTDIR/export-summary.png,
// and its account page filled in as OUTDIR/export-imap.png; then the browser on a mistyped File
// Cabinet directory, as OUTDIR/browser-notice.png. Runs in a working directory of its own,
// TMPDIR/quorvine-screenshots, made anew and removed at the end, so that no settings file of the
// user is read or written and the pictures are the same on every run. Window frames belong to the
// window manager and are not in the pictures; the dialogs get a caption bar drawn in the style's
// title bar.

#include "AboutDialog.h"
#include "BrowserWnd.h"
#include "ConfigDialog.h"
#include "EarliestDateDialog.h"
#include "ExportDialog.h"
#include "MailBrowserApp.h"
#include "MainFrame.h"
#include "MessageListView.h"
#include "SearchDialog.h"
#include "StoreWriter.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

namespace {

void Settle() {
    for (int round = 0; round < 5; ++round) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

void AddEmptyChild(CMainFrame& frame, const QString& title) {
    auto* contents = new QLabel;
    contents->setAutoFillBackground(true);
    QMdiSubWindow* child = frame.MdiArea()->addSubWindow(contents);
    child->setWindowTitle(title);
    child->show();
    frame.MdiArea()->setActiveSubWindow(child);
}

// The main window with its open menu painted over it where it stands.
QImage MainWindowWithMenu(CMainFrame& frame, QMenu& menu) {
    const QRect frameRect(frame.mapToGlobal(QPoint(0, 0)), frame.size());
    const QRect menuRect(menu.pos(), menu.size());
    const QRect canvas = frameRect.united(menuRect);
    QImage image(canvas.size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.drawPixmap(frameRect.topLeft() - canvas.topLeft(), frame.grab());
    painter.drawPixmap(menuRect.topLeft() - canvas.topLeft(), menu.grab());
    return image;
}

bool Save(const QImage& image, const QDir& dir, const char* name) {
    const QString path = dir.filePath(QString::fromLatin1(name));
    if (!image.save(path, "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

// A dialog with a caption bar drawn above it in the style's own title bar,
// since without a window manager there is none, and a dialog's caption can
// be its only label.
QImage WithCaption(QWidget& window) {
    const QPixmap client = window.grab();
    QStyleOptionTitleBar bar;
    bar.initFrom(&window);
    bar.text = window.windowTitle();
    bar.subControls = QStyle::SC_TitleBarLabel | QStyle::SC_TitleBarCloseButton;
    bar.titleBarFlags = Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint;
    bar.titleBarState = Qt::WindowActive;
    bar.state |= QStyle::State_Active;
    QStyle* style = window.style();
    const int height = style->pixelMetric(QStyle::PM_TitleBarHeight, &bar, &window);
    bar.rect = QRect(0, 0, client.width(), height);
    QImage image(client.width(), client.height() + height, QImage::Format_ARGB32);
    image.fill(window.palette().window().color());
    QPainter painter(&image);
    style->drawComplexControl(QStyle::CC_TitleBar, &bar, &painter, &window);
    painter.drawPixmap(0, height, client);
    return image;
}

// A dialog as it comes up, its fields filled from its members.
bool SaveDialog(CDialog& dialog, const QDir& out, const char* name) {
    dialog.show();
    Settle();
    const bool saved = Save(WithCaption(dialog), out, name);
    dialog.hide();
    return saved;
}

// The three Options dialogs, filled as their commands fill them.
bool SaveOptionDialogs(CMainFrame& frame, const QDir& out) {
    CConfigDialog config(&frame);
    config.m_strCompuserveDir = frame.Settings().CompuserveDir();
    config.m_strArchiveDir = frame.Settings().ArchiveDir();
    config.m_strFileCabinetDir = frame.Settings().FileCabinetDir();
    CEarliestDateDialog date(&frame);
    date.m_strDate = frame.Settings().EarliestDate();
    CSearchDialog search(&frame);
    search.m_strSearch = "MEETING";
    const bool savedConfig = SaveDialog(config, out, "config.png");
    const bool savedDate = SaveDialog(date, out, "earliest-date.png");
    return SaveDialog(search, out, "search.png") && savedConfig && savedDate;
}

// The line of the browser's list with this text, or -1.
int FindLineText(CMessageList& list, const std::string& text) {
    for (int i = 0; i < list.GetCount(); ++i) {
        if (list.GetItemData(i)->m_strText == text)
            return i;
    }
    return -1;
}

// Opens the line with this text as a double-click does; false when there is
// none.
bool OpenLine(CBrowserWnd& browser, const std::string& text) {
    const int line = FindLineText(browser.List(), text);
    if (line < 0) {
        std::fprintf(stderr, "the demo store has no line \"%s\"\n", text.c_str());
        return false;
    }
    browser.List().SetCurSel(line);
    browser.OnListDblClk();
    Settle();
    return true;
}

// The browser on the demo store, a correspondent and a group open, and the
// group's newest message in a viewer beside it.
bool SaveBrowser(CMainFrame& frame, const QDir& out) {
    frame.OnViewBrowser();
    Settle();
    CBrowserWnd* browser = frame.BrowserWnd();
    if (browser == nullptr || !OpenLine(*browser, "Walter Brennan") ||
        !OpenLine(*browser, "Mail from Walter Brennan:")) {
        return false;
    }
    const int group = FindLineText(browser->List(), "Mail from Walter Brennan:");
    browser->List().SetCurSel(group + 1);
    browser->OnListDblClk();
    browser->List().SetCurSel(group + 2);
    Settle();
    frame.OnWindowTileVert();
    Settle();
    return Save(frame.grab().toImage(), out, "browser.png");
}

// Waits until `done` holds, letting events through; false after a while.
bool WaitFor(const std::function<bool()>& done) {
    QElapsedTimer waited;
    waited.start();
    while (!done() && waited.elapsed() < 30000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return done();
}

// What the progress picture shows: a third of the grown demo store.
constexpr std::size_t PROGRESS_DONE = 8520;
constexpr std::size_t PROGRESS_TOTAL = 25561;

// The export dialog while it writes the demo store, grown to some thousand
// messages (and one damaged file) so that the run lasts, into a Thunderbird
// folder tree; then its summary with the details open.
bool SaveExportDialog(CMainFrame& frame, const QString& work, const QDir& out) {
    namespace fs = std::filesystem;
    const fs::path cabinet = fs::path(work.toStdString()) / "CSERVE" / "FCABINET";
    std::vector<fs::path> letters;
    for (const auto& entry : fs::recursive_directory_iterator(cabinet)) {
        if (entry.path().extension() == ".plx")
            letters.push_back(entry.path());
    }
    const fs::path bulk = cabinet / "cabinet" / "Letters";
    fs::create_directories(bulk);
    for (int copy = 0; copy < 500; ++copy) {
        for (std::size_t i = 0; i < letters.size(); ++i)
            fs::copy_file(letters[i],
                          bulk / (std::to_string(copy) + "-" + std::to_string(i) + ".plx"));
    }
    std::ofstream(bulk / "DAMAGED.plx") << "cut short";

    CExportDialog dialog(&frame, frame.Settings());
    dialog.show();
    Settle();
    dialog.findChild<QComboBox*>(QStringLiteral("format"))->setCurrentIndex(3);
    dialog.findChild<QLineEdit*>(QStringLiteral("target"))
        ->setText(QDir(work).filePath(QStringLiteral("Local Folders")));
    dialog.findChild<QRadioButton*>(QStringLiteral("whole"))->setChecked(true);
    dialog.findChild<QPushButton*>(QStringLiteral("export"))->click();
    auto* pages = dialog.findChild<QStackedWidget*>();
    if (!WaitFor([&] { return pages->currentIndex() == 2; }))
        return false;
    // How far a run has come when it is looked at depends on the machine, so
    // the progress page is shown again once the run is over, at a third of
    // the store, as the dialog itself draws it: the picture is the same on
    // every run.
    const int summaryPage = pages->currentIndex();
    dialog.ShowProgress({PROGRESS_DONE, 0, 0, PROGRESS_DONE, PROGRESS_TOTAL});
    Settle();
    const bool savedProgress = Save(WithCaption(dialog), out, "export-progress.png");
    pages->setCurrentIndex(summaryPage);
    dialog.findChild<QPushButton*>(QStringLiteral("details"))->setChecked(true);
    dialog.adjustSize();
    Settle();
    return Save(WithCaption(dialog), out, "export-summary.png") && savedProgress;
}

// The export dialog with the IMAP account chosen and its page filled in
// as a user fills it, the password hidden.
bool SaveUploadPage(CMainFrame& frame, const QDir& out) {
    CExportDialog dialog(&frame, frame.Settings());
    dialog.show();
    Settle();
    dialog.findChild<QComboBox*>(QStringLiteral("format"))->setCurrentIndex(4);
    const std::pair<const char*, const char*> fields[] = {{"imapServer", "imap.example.com"},
                                                          {"imapUser", "ann.baker@example.com"},
                                                          {"imapPassword", "abcd efgh ijkl mnop"}};
    for (const auto& [name, text] : fields)
        dialog.findChild<QLineEdit*>(QString::fromLatin1(name))->setText(QString::fromLatin1(text));
    dialog.findChild<QRadioButton*>(QStringLiteral("whole"))->setChecked(true);
    // The choices with their counts, as a user sees them a moment later.
    QElapsedTimer waited;
    waited.start();
    while (dialog.IsCounting()) {
        if (waited.elapsed() > 10000)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    Settle();
    return Save(WithCaption(dialog), out, "export-imap.png");
}

// The browser on a File Cabinet directory that is not there, saying so in
// place of the list.
bool SaveStoreNotice(CMainFrame& frame, const QDir& out) {
    for (QMdiSubWindow* child : frame.MdiArea()->subWindowList())
        child->close();
    Settle();
    (void)frame.Settings().SaveDirectories({"CSERVE/", "CSERVE/FCABNET/", "CSERVE/ARCHIVE/"});
    frame.Settings().SetIncludeArchives(0);
    frame.resize(640, 360);
    frame.OnViewBrowser();
    Settle();
    if (frame.BrowserWnd() == nullptr)
        return false;
    frame.BrowserWnd()->showMaximized();
    Settle();
    return Save(frame.grab().toImage(), out, "browser-notice.png");
}

// The working directory, made anew and removed at the end. Its name is the
// same every run, as the export's summary shows the target's whole path; a
// name already taken (a run still going, or anyone else's) is refused, so
// nothing of another's is written into or removed.
class CWorkDirectory {
public:
    CWorkDirectory()
        : m_path(QDir(QDir::tempPath()).filePath(QStringLiteral("quorvine-screenshots"))) {
        m_bMade = QDir().mkdir(m_path);
    }
    ~CWorkDirectory() {
        if (m_bMade)
            QDir(m_path).removeRecursively();
    }
    CWorkDirectory(const CWorkDirectory&) = delete;
    CWorkDirectory& operator=(const CWorkDirectory&) = delete;

    [[nodiscard]] bool isValid() const { return m_bMade; }
    [[nodiscard]] const QString& path() const { return m_path; }

private:
    QString m_path;
    bool m_bMade = false;
};

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTDIR\n", argc > 0 ? argv[0] : "quorvine-screenshots");
        return 2;
    }
    // Taken as absolute now: the program works in a directory of its own.
    const QDir out(QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath());
    if (!out.exists()) {
        std::fprintf(stderr, "no such directory: %s\n", argv[1]);
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int programNameOnly = 1;
    CMailBrowserApp app(programNameOnly, argv);
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPointSize(9);
    QApplication::setFont(font);

    CWorkDirectory work;
    if (!work.isValid() || !QDir::setCurrent(work.path())) {
        std::fprintf(stderr,
                     "cannot make the working directory %s: it is there already or "
                     "cannot be written\n",
                     qPrintable(work.path()));
        return 1;
    }
    std::ofstream(QDir(work.path()).filePath(QStringLiteral("QUORVINE.INI")).toStdString())
        << "[Settings]\nMainFrameWindow=0,0,640,420\n"
        << "FileCabinetDirectory=CSERVE/FCABINET/\nArchiveDirectory=CSERVE/ARCHIVE/\n";

    app.InitInstance();
    CMainFrame& frame = *app.MainFrame();
    frame.activateWindow();
    AddEmptyChild(frame, QStringLiteral("Child window 1"));
    AddEmptyChild(frame, QStringLiteral("Child window 2"));
    frame.OnWindowCascade();
    Settle();

    QMenu* window = frame.Menu(QStringLiteral("&Window"));
    frame.menuBar()->setActiveAction(window->menuAction());
    Settle();
    window->setActiveAction(frame.CommandAction(ID_WINDOW_TILE_HORZ));
    Settle();
    const bool savedMain = Save(MainWindowWithMenu(frame, *window), out, "main-window.png");
    window->hide();
    Settle();

    bool savedAbout = false;
    {
        // Gone before its owner, the main window, is.
        CAboutDialog about(&frame);
        savedAbout = SaveDialog(about, out, "about.png");
    }
    const bool savedOptions = SaveOptionDialogs(frame, out);

    for (QMdiSubWindow* child : frame.MdiArea()->subWindowList())
        child->close();
    frame.resize(900, 560);
    Settle();
    bool savedBrowser = false;
    try {
        storewriter::WriteStore(storewriter::ReadStoreDescription(QUORVINE_DEMO_STORE),
                                work.path().toStdString());
        frame.Settings().SetIncludeArchives(1);
        savedBrowser = SaveBrowser(frame, out) && SaveExportDialog(frame, work.path(), out) &&
                       SaveUploadPage(frame, out) && SaveStoreNotice(frame, out);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "cannot write the demo store: %s\n", error.what());
    }

    (void)app.ExitInstance(0);
    return savedMain && savedAbout && savedOptions && savedBrowser ? 0 : 1;
}
