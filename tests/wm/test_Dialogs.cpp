// SPDX-License-Identifier: GPL-3.0-or-later
#include "BrowserFixture.h"
#include "ExportDialog.h"
#include "ExportTexts.h"
#include "MailBrowserApp.h"
#include "ResourceIds.h"
#include "XdoTool.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QDialog>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest/QTest>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// The program's dialogs under openbox, worked with real keys.
namespace {

using DialogsTest = BrowserFixture;

// A desktop where nothing opens a folder: no program on the path, and none
// named by the environment; the environment is put back as it was.
class CNoLauncher {
public:
    CNoLauncher() = default;
    ~CNoLauncher() {
        for (const auto& [name, value] : m_saved) {
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
        }
    }
    CNoLauncher(const CNoLauncher&) = delete;
    CNoLauncher& operator=(const CNoLauncher&) = delete;

    void Set() {
        for (const char* name : {"PATH", "BROWSER", "DEFAULT_BROWSER"}) {
            const char* value = std::getenv(name);
            m_saved.emplace_back(name, value != nullptr ? std::optional<std::string>(value)
                                                        : std::nullopt);
        }
        setenv("PATH", m_empty.path().toLocal8Bit().constData(), 1);
        unsetenv("BROWSER");
        unsetenv("DEFAULT_BROWSER");
    }

private:
    QTemporaryDir m_empty;
    std::vector<std::pair<std::string, std::optional<std::string>>> m_saved;
};

// The X server sends the keys to the window.
bool KeysGoTo(const QWidget& window) {
    return XdoTool({QStringLiteral("getwindowfocus")}).out.trimmed().toULongLong() ==
           static_cast<unsigned long long>(window.winId());
}

bool FocusComesTo(const QWidget* control) {
    return QTest::qWaitFor([&] { return QApplication::focusWidget() == control; });
}

// Alt and a label's letter go to its field; Open Folder on a desktop that
// has nothing to open folders with says so, naming the folder.
TEST_F(DialogsTest, TheExportDialogsMnemonicsWorkAndOpenFolderSaysWhenItCannot) {
    WriteMessage("CSERVE/FCABINET/basket.in/A.plx", "Minutes", "Ann Smith", "Bob Jones",
                 Day(1995, 8, 15));
    Start();
    theApp().SetMessageBoxHook({});
    const QString folder = m_dir.filePath(QStringLiteral("exported"));
    bool done = false;
    WhenModal([&](QWidget* modal) {
        done = true;
        auto* dialog = qobject_cast<CExportDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
        auto* target = dialog->findChild<QLineEdit*>(QStringLiteral("target"));
        auto* format = dialog->findChild<QComboBox*>(QStringLiteral("format"));
        PressKeys({"alt+t"});
        EXPECT_TRUE(FocusComesTo(target)) << "Alt+T did not go to the target";
        PressKeys({"alt+f"});
        EXPECT_TRUE(FocusComesTo(format)) << "Alt+F did not go to the format";

        format->setCurrentIndex(format->findText(QString::fromLatin1(EXPORT_FORMAT_MAILDIR)));
        target->setText(folder);
        PressKeys({"alt+e"});
        QPushButton* open = dialog->findChild<QPushButton*>(QStringLiteral("openFolder"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return open->isVisible(); }))
            << "the export did not come to its summary";

        // Nothing on the path opens a folder, once xdotool has started;
        // the box is answered in its own loop, after the path is back.
        auto noLauncher = std::make_unique<CNoLauncher>();
        QString said;
        QTimer answer;
        QObject::connect(&answer, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr)
                return;
            answer.stop();
            noLauncher.reset();
            said = box->text();
            EXPECT_TRUE(QTest::qWaitFor([&] { return KeysGoTo(*box); })) << "the box has no focus";
            PressKeys({"Return"});
            EXPECT_TRUE(QTest::qWaitFor([&] { return !box->isVisible(); }));
        });
        PressKeys({"alt+o"});
        noLauncher->Set();
        answer.start(10);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !said.isEmpty(); })) << "Open Folder said nothing";
        EXPECT_TRUE(said.contains(folder)) << said.toStdString();
        noLauncher.reset();
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeModalWidget() == dialog; }));
        PressKeys({"Escape"}); // Close
        EXPECT_TRUE(QTest::qWaitFor([&] { return !dialog->isVisible(); }));
    });
    PressKeys({"alt+f", "e"});
    EXPECT_TRUE(QTest::qWaitFor([&] { return done; }));
}

// The bright pixels of a window's caption as the window manager draws it,
// in its title bar left of the buttons: fewer when it shortens the caption.
int CaptionInk(const QWidget& window) {
    const QRect outer = window.frameGeometry();
    const int bar = window.geometry().top() - outer.top();
    const QImage title =
        QGuiApplication::primaryScreen()
            ->grabWindow(0, outer.left(), outer.top(), outer.width() - 4 * bar, bar)
            .toImage();
    int ink = 0;
    for (int y = 0; y < title.height(); ++y) {
        for (int x = 0; x < title.width(); ++x) {
            const QColor pixel = title.pixelColor(x, y);
            ink += std::min({pixel.red(), pixel.green(), pixel.blue()}) > 200 ? 1 : 0;
        }
    }
    return ink;
}

// Framed by the window manager, and drawn so.
bool Framed(const QWidget& window) {
    if (!QTest::qWaitFor([&] { return window.frameGeometry() != window.geometry(); }))
        return false;
    QTest::qWait(300);
    return true;
}

// Configure Directories opens with its caption whole, widens with its fields,
// and each field completes directories and shows its whole path.
TEST_F(DialogsTest, ConfigureDirectoriesShowsItsCaptionAndTakesLongPaths) {
    CMainFrame& frame = Start();
    // The caption in a dialog with room enough, as the measure.
    int roomy = 0;
    {
        QDialog wide(&frame);
        wide.setWindowTitle(QStringLiteral("Quorvine Configuration"));
        wide.resize(700, 100);
        wide.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&wide));
        ASSERT_TRUE(Framed(wide));
        roomy = CaptionInk(wide);
    }
    ASSERT_GT(roomy, 50) << "no caption text found in the title bar";
    std::filesystem::create_directories(m_dir.filePath("Mailstore").toStdString());
    std::filesystem::create_directories(m_dir.filePath("Mailsets").toStdString());
    { std::ofstream(m_dir.filePath("Mailbox.txt").toStdString()) << "a file"; }

    theApp().SetMessageBoxHook({});
    bool done = false;
    WhenModal([&](QWidget* modal) {
        done = true;
        ASSERT_TRUE(QTest::qWaitFor([&] { return KeysGoTo(*modal); }));
        ASSERT_TRUE(Framed(*modal));
        EXPECT_GE(CaptionInk(*modal), roomy * 9 / 10) << "the caption is shortened";

        // Widened by the user, the fields keep their margin to the right.
        auto* field = qobject_cast<QLineEdit*>(modal->findChild<QWidget*>(
            QString::number(IDC_FILE_CABINET_DIR), Qt::FindDirectChildrenOnly));
        ASSERT_NE(field, nullptr);
        const int margin = modal->width() - field->geometry().right();
        const int wider = modal->width() + 200;
        (void)XdoTool({"windowsize", QString::number(modal->winId()), QString::number(wider),
                       QString::number(modal->height())});
        EXPECT_TRUE(QTest::qWaitFor([&] { return modal->width() == wider; })) << modal->width();
        EXPECT_EQ(modal->width() - field->geometry().right(), margin);

        // Typed into: directories only are offered, and the tooltip is the
        // whole path.
        field->setFocus();
        field->clear();
        QCompleter* completer = field->completer();
        ASSERT_NE(completer, nullptr);
        // The directory first, read while the user looks at it.
        const QString directory = m_dir.path() + QLatin1Char('/');
        EXPECT_EQ(XdoTool({"type", "--delay", "10", directory}).exitCode, 0);
        EXPECT_TRUE(QTest::qWaitFor([&] { return completer->completionCount() == 2; }));
        const QString typed = directory + QStringLiteral("Mails");
        EXPECT_EQ(XdoTool({"type", "--delay", "10", QStringLiteral("Mails")}).exitCode, 0);
        ASSERT_TRUE(QTest::qWaitFor([&] { return field->text() == typed; }));
        QStringList offered;
        EXPECT_TRUE(QTest::qWaitFor([&] {
            offered.clear();
            for (int row = 0; row < completer->completionCount(); ++row) {
                completer->setCurrentRow(row);
                offered.append(completer->currentCompletion());
            }
            return completer->popup()->isVisible() && offered.size() == 2;
        })) << offered.join(QLatin1Char(' ')).toStdString();
        offered.sort();
        EXPECT_EQ(offered.join(QLatin1Char(' ')).toStdString(),
                  (m_dir.filePath("Mailsets") + ' ' + m_dir.filePath("Mailstore")).toStdString());
        EXPECT_EQ(field->toolTip(), typed);
        // The first Escape closes the completions, the second the dialog,
        // each once the one before has taken effect.
        PressKeys({"Escape"});
        EXPECT_TRUE(QTest::qWaitFor([&] { return !completer->popup()->isVisible(); }));
        PressKeys({"Tab", "Escape"});
        EXPECT_TRUE(QTest::qWaitFor([&] { return !modal->isVisible(); }));
    });
    PressKeys({"alt+o", "c"});
    EXPECT_TRUE(QTest::qWaitFor([&] { return done; }));
}

} // namespace
