// SPDX-License-Identifier: GPL-3.0-or-later
#include "Accelerators.h"
#include "AppFixture.h"
#include "BodyEdit.h"
#include "MdiKeys.h"
#include "ViewerWnd.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QtTest/QTest>

namespace {

// A result of nullopt means the key is not one of the MDI keys. The negative cases drop Ctrl or
// add Alt, which shows that the modifiers must match exactly and that the bare key is not enough.
TEST(MdiKeyFor, MapsTheClientAreasKeys) {
    const struct {
        QKeyCombination key;
        std::optional<EMdiKeyAction> action;
    } cases[] = {
        {Qt::CTRL | Qt::Key_F4, EMdiKeyAction::CloseChild},
        {Qt::CTRL | Qt::Key_F6, EMdiKeyAction::NextChild},
        {Qt::CTRL | Qt::Key_Tab, EMdiKeyAction::NextChild},
        {Qt::CTRL | Qt::SHIFT | Qt::Key_F6, EMdiKeyAction::PreviousChild},
        {Qt::CTRL | Qt::SHIFT | Qt::Key_Tab, EMdiKeyAction::PreviousChild},
        {Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab, EMdiKeyAction::PreviousChild},
        {QKeyCombination(Qt::Key_F4), std::nullopt},
        {Qt::ALT | Qt::Key_F4, std::nullopt},        // the window manager's
        {QKeyCombination(Qt::Key_F6), std::nullopt}, // the key table's, no effect
        {QKeyCombination(Qt::Key_Tab), std::nullopt},
        {Qt::CTRL | Qt::ALT | Qt::Key_Tab, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MdiKeyFor(c.key), c.action) << QKeySequence(c.key).toString().toStdString();
    }
    // No key is in both tables.
    for (const CMdiKey& entry : MdiKeyTable()) {
        // Runs over the table itself and not over the cases above, so an entry added later is
        // checked for a clash with the accelerators too.
        EXPECT_FALSE(AcceleratorCommand(entry.m_key).has_value())
            << QKeySequence(entry.m_key).toString().toStdString();
    }
}

using MdiKeyTest = AppFixture;

// The focus in a viewer's body, which takes Tab itself but leaves these
// keys to the frame.
TEST_F(MdiKeyTest, CtrlF6AndCtrlTabGoToTheNextChildAndWithShiftToThePrevious) {
    CMainFrame& frame = Start();
    CViewerWnd* first = AddViewer("First");
    CViewerWnd* second = AddViewer("Second");
    CViewerWnd* third = AddViewer("Third");
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        CViewerWnd* after;
    } steps[] = {
        {Qt::Key_F6, Qt::ControlModifier, first}, // past the last: the first
        {Qt::Key_Tab, Qt::ControlModifier, second},
        {Qt::Key_F6, Qt::ControlModifier, third},
        {Qt::Key_F6, Qt::ControlModifier | Qt::ShiftModifier, second},
        {Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, first},
        {Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier, third}, // before the first: the last
    };
    // The steps build on each other: each starts from the child the previous one activated,
    // beginning with Third as the last one added. Inserting or reordering a step changes what all
    // later ones must expect.
    for (const auto& step : steps) {
        SCOPED_TRACE(QKeySequence(step.key | step.modifiers).toString().toStdString());
        // The cast is unchecked and holds because this test adds viewers only; a plain child would
        // need a qobject_cast.
        auto* active = static_cast<CViewerWnd*>(frame.ActiveMdiChild());
        active->Body()->setFocus();
        Settle();
        // The key goes to the body and not to the frame, to prove that the edit control does not
        // swallow it. Shift+Tab is sent both as Key_Backtab, the form Qt normally delivers, and as
        // Key_Tab with Shift.
        QTest::keyClick(active->Body(), step.key, step.modifiers);
        Settle();
        EXPECT_EQ(frame.ActiveMdiChild(), step.after);
    }
    EXPECT_TRUE(m_messages.isEmpty());
}

TEST_F(MdiKeyTest, CtrlF4ClosesOnlyTheActiveChild) {
    CMainFrame& frame = Start();
    // QPointer turns null when its object is deleted, so isNull() later tells a child that is
    // really gone from one that is merely hidden.
    QPointer<QMdiSubWindow> first = AddChild("First");
    QPointer<CViewerWnd> viewer = AddViewer("Second");
    viewer->Body()->setFocus();
    Settle();
    QTest::keyClick(viewer->Body(), Qt::Key_F4, Qt::ControlModifier);
    Settle();
    EXPECT_TRUE(viewer.isNull());
    // An ASSERT, because first is dereferenced below to send the second key.
    ASSERT_FALSE(first.isNull());
    EXPECT_EQ(frame.MdiArea()->subWindowList().size(), 1);

    QTest::keyClick(first->widget(), Qt::Key_F4, Qt::ControlModifier);
    Settle();
    EXPECT_TRUE(first.isNull());
    // With no child the key does nothing, and the main window stays.
    QTest::keyClick(&frame, Qt::Key_F4, Qt::ControlModifier);
    Settle();
    EXPECT_TRUE(frame.isVisible());
}

TEST_F(MdiKeyTest, AMinimisedChildChosenInTheWindowMenuIsRestoredAndActive) {
    CMainFrame& frame = Start();
    QMdiSubWindow* first = AddChild("First");
    // Recorded before minimising, as the child must come back to this very place and size.
    const QRect normal = first->geometry();
    AddChild("Second");
    first->showMinimized();
    Settle();
    ASSERT_TRUE(first->isMinimized());
    QMenu* window = frame.Menu("&Window");
    OpenMenu(frame, window);
    // Index 4 is the first child's entry, after three commands and a separator. The text check
    // below stops the test if that layout changes.
    QAction* item = window->actions().at(4);
    ASSERT_EQ(item->text(), "&1 First");
    HoverItem(window, item);
    QTest::mouseClick(window, Qt::LeftButton, {}, window->actionGeometry(item).center());
    Settle();
    EXPECT_FALSE(first->isMinimized());
    EXPECT_EQ(first->geometry(), normal);
    EXPECT_EQ(frame.ActiveMdiChild(), first);
}

} // namespace
