// SPDX-License-Identifier: GPL-3.0-or-later
#include "Accelerators.h"
#include "AppFixture.h"
#include "BodyEdit.h"
#include "ViewerWnd.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QtTest/QTest>
#include <functional>
#include <map>
#include <optional>

namespace {

using AcceleratorTest = AppFixture;

// Every key of the key table, pressed in a viewer's field, gives its command
// (keypad keys as their main-keyboard twins), and keys outside the table
// give none.
TEST_F(AcceleratorTest, EveryKeyOfTheTableGivesItsCommandInTheWindow) {
    CMainFrame& frame = Start();
    // Edit > Copy is enabled while a viewer is active, so the copy keys need one to give their
    // command.
    CViewerWnd* viewer = AddViewer();
    const struct {
        QKeyCombination key;
        std::optional<ECommandId> command;
    } cases[] = {
        {Qt::CTRL | Qt::Key_N, ID_FILE_NEW},
        {Qt::CTRL | Qt::Key_O, ID_FILE_OPEN},
        {Qt::CTRL | Qt::Key_S, ID_FILE_SAVE},
        {Qt::CTRL | Qt::Key_P, ID_FILE_PRINT},
        {Qt::CTRL | Qt::Key_Z, ID_EDIT_UNDO},
        {Qt::ALT | Qt::Key_Backspace, ID_EDIT_UNDO},
        {Qt::CTRL | Qt::Key_X, ID_EDIT_CUT},
        {Qt::SHIFT | Qt::Key_Delete, ID_EDIT_CUT},
        {Qt::CTRL | Qt::Key_C, ID_EDIT_COPY},
        {Qt::CTRL | Qt::Key_Insert, ID_EDIT_COPY},
        {QKeyCombination(Qt::ControlModifier | Qt::KeypadModifier, Qt::Key_Insert), ID_EDIT_COPY},
        {Qt::CTRL | Qt::Key_V, ID_EDIT_PASTE},
        {Qt::SHIFT | Qt::Key_Insert, ID_EDIT_PASTE},
        {QKeyCombination(Qt::Key_F6), ID_NEXT_PANE},
        {Qt::SHIFT | Qt::Key_F6, ID_PREV_PANE},
        // Not in the table: other modifiers, other keys.
        {Qt::CTRL | Qt::SHIFT | Qt::Key_C, std::nullopt},
        {QKeyCombination(Qt::Key_C), std::nullopt},
        {Qt::ALT | Qt::Key_N, std::nullopt},
        {Qt::CTRL | Qt::Key_F6, std::nullopt},
        {QKeyCombination(Qt::Key_Insert), std::nullopt},
    };
    // Every command of the table, so that a key giving the wrong one shows.
    std::map<ECommandId, int> given;
    for (const CAccelerator& entry : AcceleratorTable()) {
        // The action that the keys trigger, watched here in place of the command's effect.
        QAction* action = frame.KeyAction(entry.m_command);
        ASSERT_NE(action, nullptr);
        // A second connection would count one key press twice: ID_EDIT_COPY has both Ctrl+C and
        // Ctrl+Insert, and each would then give 2 instead of 1.
        if (given.contains(entry.m_command))
            continue; // a command with several keys is watched once
        given[entry.m_command] = 0;
        // The command is copied into the lambda because entry changes with each round, while the
        // counts are shared by reference so that the loop below sees them.
        QObject::connect(action, &QAction::triggered, action,
                         [&given, command = entry.m_command] { ++given[command]; });
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(QKeySequence(c.key).toString().toStdString());
        for (auto& count : given)
            count.second = 0;
        // File > Open's dialog comes up: it is closed at once.
        if (c.command == ID_FILE_OPEN)
            WhenModal([](QWidget* modal) { modal->close(); });
        // The case before may have left another window active, as the dialog of File > Open does,
        // and the focus set below needs an active main window.
        frame.activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &frame; }));
        viewer->From()->setFocus();
        // The key goes to the field, not the frame, so the table has to win over the field's own
        // editing keys.
        QTest::keyClick(viewer->From(), c.key.key(), c.key.keyboardModifiers());
        Settle();
        // All watched commands are compared, not just the expected one. For Ctrl+S, ID_FILE_SAVE
        // must stand at 1 and the others at 0; for a key with std::nullopt no command matches, so
        // each must stand at 0.
        for (const auto& [command, count] : given)
            EXPECT_EQ(count, c.command == command ? 1 : 0) << command;
    }
}

TEST_F(AcceleratorTest, EditCopyIsEnabledExactlyWhileAViewerIsActive) {
    CMainFrame& frame = Start();
    QAction* copy = frame.CommandAction(ID_EDIT_COPY);
    EXPECT_FALSE(copy->isEnabled());
    // A child window that is not a viewer shows that the kind of the active child counts, not that
    // there is one.
    QMdiSubWindow* plain = AddChild("Not a viewer");
    EXPECT_FALSE(copy->isEnabled());
    CViewerWnd* viewer = AddViewer();
    EXPECT_TRUE(copy->isEnabled());
    // The viewer stays open behind the plain child, so this tells an active viewer from one that
    // merely exists.
    frame.MdiArea()->setActiveSubWindow(plain);
    Settle();
    EXPECT_FALSE(copy->isEnabled());
    frame.MdiArea()->setActiveSubWindow(viewer);
    Settle();
    EXPECT_TRUE(copy->isEnabled());
}

TEST_F(AcceleratorTest, CopyKeysCopyTheViewersFocusedFieldAndEditingKeysDoNothing) {
    CMainFrame& frame = Start();
    CViewerWnd* viewer = AddViewer();
    QLineEdit* from = viewer->From();
    from->setFocus();
    from->selectAll();
    const QString text = from->text();
    // With an empty field there would be nothing to select, and the copy checks below would prove
    // nothing.
    ASSERT_FALSE(text.isEmpty());

    QGuiApplication::clipboard()->setText("before");
    QTest::keyClick(from, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), text);

    // Put back before the second key, as the clipboard still holds the field's text from Ctrl+C
    // and the check would pass without a copy.
    QGuiApplication::clipboard()->setText("before");
    QTest::keyClick(from, Qt::Key_Insert, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), text);

    // Paste, cut and undo keys have no command here: the field keeps its text.
    QGuiApplication::clipboard()->setText("pasted");
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } editing[] = {{Qt::Key_V, Qt::ControlModifier}, {Qt::Key_Insert, Qt::ShiftModifier},
                   {Qt::Key_X, Qt::ControlModifier}, {Qt::Key_Delete, Qt::ShiftModifier},
                   {Qt::Key_Z, Qt::ControlModifier}, {Qt::Key_Backspace, Qt::AltModifier}};
    for (const auto& key : editing) {
        // With everything selected, any of these keys that did its usual work would show: a cut
        // would empty the field and a paste would replace its text with "pasted".
        from->selectAll();
        QTest::keyClick(from, key.key, key.modifiers);
        EXPECT_EQ(from->text(), text)
            << QKeySequence(key.key | key.modifiers).toString().toStdString();
    }
    // The cut keys must not have copied either: the clipboard still holds what was set before the
    // loop.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "pasted");
    EXPECT_TRUE(m_messages.isEmpty());
    (void)frame;
}

// Edit > Copy from the menu, opened with Alt+E and chosen with C, or
// clicked: the menu bar takes the focus on the first way only.
TEST_F(AcceleratorTest, EditCopyFromTheMenuCopiesTheSelectionOfTheFocusedField) {
    CMainFrame& frame = Start();
    CViewerWnd* viewer = AddViewer();
    QMenu* edit = frame.Menu("&Edit");
    // Selects the first characters of a field and returns them as the field itself reports them,
    // so the test need not know the text.
    const auto selectFirst = [](QWidget* field, int length) {
        if (auto* line = qobject_cast<QLineEdit*>(field)) {
            line->setSelection(0, length);
            return line->selectedText();
        }
        // Whatever is not a QLineEdit is taken for a QPlainTextEdit without a check, so a field of
        // another kind added to the table below needs a branch of its own.
        auto* body = static_cast<QPlainTextEdit*>(field);
        // This cursor is separate from the one the widget shows; the selection reaches the widget
        // only through setTextCursor.
        QTextCursor cursor(body->document());
        cursor.movePosition(QTextCursor::Right, QTextCursor::KeepAnchor, length);
        body->setTextCursor(cursor);
        return cursor.selectedText();
    };
    const auto byKeyboard = [&] {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_E, Qt::AltModifier);
        // A failed ASSERT leaves this lambda alone, not the test; the clipboard check after the
        // call then fails as well.
        ASSERT_TRUE(QTest::qWaitFor([edit] { return edit->isVisible(); }));
        // The key goes to the open menu, where C alone is the item's mnemonic.
        QTest::keyClick(edit, Qt::Key_C);
        Settle();
    };
    const auto byMouse = [&] { ChooseItem(frame, edit, frame.CommandAction(ID_EDIT_COPY)); };
    const struct {
        const char* name;
        QWidget* field;
    } fields[] = {{"To", viewer->To()}, {"From", viewer->From()}, {"body", viewer->Body()}};
    const struct {
        const char* name;
        std::function<void()> choose;
    } routes[] = {{"keyboard", byKeyboard}, {"mouse", byMouse}};
    // Two routes by three fields make six runs, each of which sets up window, focus, selection and
    // clipboard afresh.
    for (const auto& route : routes) {
        for (const auto& field : fields) {
            SCOPED_TRACE(std::string(field.name) + " by " + route.name);
            // On this platform a menu that opens and closes can leave the
            // main window inactive, with no focus anywhere.
            Settle();
            frame.activateWindow();
            ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &frame; }));
            field.field->setFocus();
            // The focus comes first and the selection after it, since a field may change its
            // selection on getting the focus.
            const QString selected = selectFirst(field.field, 3);
            ASSERT_EQ(selected.size(), 3);
            // A known text, so that a route that copies nothing cannot pass on the result of the
            // run before.
            QGuiApplication::clipboard()->setText("before");
            route.choose();
            EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), selected.toStdString());
            EXPECT_FALSE(edit->isVisible());
        }
    }
    EXPECT_TRUE(m_messages.isEmpty());
}

TEST_F(AcceleratorTest, CopyKeyWithAnotherChildActiveDoesNothing) {
    CMainFrame& frame = Start();
    // The MDI area takes over the list through its subwindow, so the test does not delete it.
    auto* list = new QListWidget;
    list->addItems({"Ann Smith", "Bob Jones"});
    QMdiSubWindow* child = frame.MdiArea()->addSubWindow(list);
    child->show();
    frame.MdiArea()->setActiveSubWindow(child);
    // A Qt item view copies its current item on Ctrl+C by itself. With a current row, "before"
    // would turn into "Ann Smith" if the key reached the list in the usual way.
    list->setCurrentRow(0);
    list->setFocus();
    Settle();

    QGuiApplication::clipboard()->setText("before");
    QTest::keyClick(list, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "before");
}

TEST_F(AcceleratorTest, DialogsKeepTheirOwnEditingKeys) {
    CMainFrame& frame = Start();
    QDialog dialog(&frame);
    auto* field = new QLineEdit(&dialog);
    QString pasted;
    QString copied;
    // Must be arranged before exec(), which does not return until the dialog is closed. The
    // results are stored in the locals and compared afterwards.
    WhenModal([&](QWidget* modal) {
        EXPECT_EQ(modal, &dialog);
        field->setFocus();
        QGuiApplication::clipboard()->setText("pasted");
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
        pasted = field->text();
        field->selectAll();
        // The field was filled from the clipboard, so without another text here the copy could not
        // be told from the paste.
        QGuiApplication::clipboard()->setText("before");
        QTest::keyClick(field, Qt::Key_C, Qt::ControlModifier);
        copied = QGuiApplication::clipboard()->text();
        // Ctrl+N in a dialog is not the main window's New.
        QTest::keyClick(field, Qt::Key_N, Qt::ControlModifier);
        // Ends the exec() below; without it the test would stay in the dialog's event loop.
        dialog.reject();
    });
    (void)dialog.exec();
    EXPECT_EQ(pasted, "pasted");
    EXPECT_EQ(copied, "pasted");
    EXPECT_TRUE(m_messages.isEmpty());
}

} // namespace
