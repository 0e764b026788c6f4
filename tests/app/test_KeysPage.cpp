// SPDX-License-Identifier: GPL-3.0-or-later
#include "Accelerators.h"
#include "AppFixture.h"
#include "BodyEdit.h"
#include "HelpWindow.h"
#include "MailBrowserApp.h"
#include "MdiKeys.h"
#include "ViewerWnd.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QRegularExpression>
#include <QTextBrowser>
#include <QTimer>
#include <QtTest/QTest>
#include <map>

// Help > Keys read against the keys themselves: every key of the main
// window's table and of the client area is on the page, the page's list of
// keys that do nothing is exactly the keys that do nothing when pressed, and
// what it says of Tab in a viewer's text is what the text does with it.

namespace {

// The page's table: each key named in a row's first cell, with the row's
// text; and the keys of the sentence that lists those that do nothing.
struct CKeysPage {
    std::map<QString, QString> rows;
    QStringList doNothing;
};

QString PlainText(const QString& html) {
    QString text = html;
    text.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
    return text.simplified();
}

QStringList KeyNames(const QString& list) {
    QStringList keys;
    for (const QString& part : list.split(QRegularExpression(QStringLiteral(",| and ")))) {
        if (!part.trimmed().isEmpty()) {
            keys.append(part.trimmed());
        }
    }
    return keys;
}

CKeysPage ReadKeysPage() {
    QFile file(QStringLiteral(":/help/keys.html"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(file.readAll());
    CKeysPage page;
    const QRegularExpression row(QStringLiteral("<tr><td>(.*?)</td><td>(.*?)</td></tr>"),
                                 QRegularExpression::DotMatchesEverythingOption);
    for (auto match = row.globalMatch(html); match.hasNext();) {
        const QRegularExpressionMatch cells = match.next();
        for (const QString& key : KeyNames(PlainText(cells.captured(1)))) {
            page.rows[key] = PlainText(cells.captured(2));
        }
    }
    const QRegularExpression nothing(QStringLiteral("The keys (.*?) do nothing"),
                                     QRegularExpression::DotMatchesEverythingOption);
    page.doNothing = KeyNames(PlainText(nothing.match(html).captured(1)));
    return page;
}

// A key as the page writes it: "Ctrl+Insert", "Shift+Delete".
QString PageName(QKeyCombination key) {
    QString name = QKeySequence(key).toString(QKeySequence::PortableText);
    name.replace(QRegularExpression(QStringLiteral("Ins$")), QStringLiteral("Insert"));
    name.replace(QRegularExpression(QStringLiteral("Del$")), QStringLiteral("Delete"));
    return name;
}

using KeysPageTest = AppFixture;

TEST_F(KeysPageTest, NamesEveryKeyOfTheTableAndOfTheClientArea) {
    const CKeysPage page = ReadKeysPage();
    ASSERT_FALSE(page.rows.empty());
    for (const CAccelerator& entry : AcceleratorTable()) {
        const QString name = PageName(entry.m_key);
        EXPECT_TRUE(page.rows.count(name) == 1 || page.doNothing.contains(name))
            << name.toStdString() << " is not on the page";
    }
    for (const CMdiKey& entry : MdiKeyTable()) {
        EXPECT_EQ(page.rows.count(PageName(entry.m_key)), 1U)
            << PageName(entry.m_key).toStdString() << " has no row";
    }
    EXPECT_EQ(page.rows.count(QStringLiteral("F1")), 1U);
    EXPECT_TRUE(page.rows.at(QStringLiteral("Esc")).contains(QStringLiteral("Help window")));
}

// Pressing `key` in a viewer's selected To field: whether anything came of
// it (a message, a dialog, the clipboard or the field changed).
bool HasEffect(CViewerWnd& viewer, QKeyCombination key, QStringList& messages) {
    // A dialog that closed can leave no window active on this platform.
    viewer.window()->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(viewer.window()));
    QLineEdit* field = viewer.To();
    field->setFocus();
    field->selectAll();
    const QString text = field->text();
    const qsizetype shown = messages.size();
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    bool dialog = false;
    QTimer closer;
    closer.setInterval(10);
    QObject::connect(&closer, &QTimer::timeout, [&dialog] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            dialog = true;
            modal->close();
        }
    });
    closer.start();
    QTest::keyClick(field, key.key(), key.keyboardModifiers());
    Settle();
    return dialog || messages.size() != shown || field->text() != text ||
           QGuiApplication::clipboard()->text() != QStringLiteral("before");
}

TEST_F(KeysPageTest, TheKeysThatDoNothingAreExactlyThoseThePageLists) {
    Start();
    CViewerWnd* viewer = AddViewer();
    const CKeysPage page = ReadKeysPage();
    ASSERT_FALSE(page.doNothing.isEmpty());
    for (const CAccelerator& entry : AcceleratorTable()) {
        const QString name = PageName(entry.m_key);
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(page.doNothing.contains(name), !HasEffect(*viewer, entry.m_key, m_messages));
    }
    for (const QString& name : page.doNothing) {
        EXPECT_TRUE(AcceleratorCommand(QKeySequence(name)[0]).has_value())
            << name.toStdString() << " is listed but not in the key table";
    }
}

TEST_F(KeysPageTest, WhatItSaysOfTabInAViewersTextIsWhatTheTextDoes) {
    Start();
    CViewerWnd* viewer = AddViewer();
    viewer->Body()->setFocus();
    Settle();
    const QString before = viewer->Body()->toPlainText();
    QTest::keyClick(viewer->Body(), Qt::Key_Tab);
    Settle();
    const bool typesATab = QApplication::focusWidget() == viewer->Body() &&
                           viewer->Body()->toPlainText().size() == before.size() + 1;
    QTest::keyClick(viewer->Body(), Qt::Key_Backtab, Qt::ShiftModifier);
    Settle();
    const bool backToFrom = QApplication::focusWidget() == viewer->From();

    const QString tab = ReadKeysPage().rows.at(QStringLiteral("Tab"));
    EXPECT_EQ(tab.contains(QStringLiteral("In a viewer's text, Tab types a tab")), typesATab);
    EXPECT_EQ(tab.contains(QStringLiteral("Shift+Tab goes back to the From field")), backToFrom);
}

TEST_F(KeysPageTest, FOneOpensTheActiveWindowsPageAndEscClosesHelp) {
    CMainFrame& frame = Start();
    const auto pressF1 = [&](QWidget* focus) {
        focus->setFocus();
        Settle();
        QTest::keyClick(focus, Qt::Key_F1);
        Settle();
        CHelpWindow* help = theApp().HelpWindow();
        return help != nullptr && help->isVisible() ? help->Browser()->source().fileName()
                                                    : QString();
    };
    EXPECT_EQ(pressF1(&frame), "mainwindow.html");
    CViewerWnd* viewer = AddViewer();
    EXPECT_EQ(pressF1(viewer->Body()), "viewer.html");

    CHelpWindow* help = theApp().HelpWindow();
    help->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(help));
    QTest::keyClick(help->Browser(), Qt::Key_Escape);
    Settle();
    EXPECT_FALSE(help->isVisible());
    EXPECT_TRUE(m_messages.isEmpty());
}

} // namespace
