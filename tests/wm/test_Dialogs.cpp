// SPDX-License-Identifier: GPL-3.0-or-later
#include "BrowserFixture.h"
#include "ExportDialog.h"
#include "ExportTexts.h"
#include "MailBrowserApp.h"
#include "XdoTool.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest/QTest>
#include <cstdlib>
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

} // namespace
