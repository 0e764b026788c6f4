// SPDX-License-Identifier: GPL-3.0-or-later
#include "BrowserFixtures.h"
#include "EntryIndex.h"
#include "LineExpansion.h"
#include "LineKinds.h"
#include "MarkSet.h"
#include "MessageListModel.h"
#include "ResourceIds.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

// The list as a Qt list model, checked by Qt's own model tester while the
// list changes underneath it. No view, no display.

namespace {

// Collects what the model tester reports (it warns in category
// qt.modeltest) while the object lives.
class CModelTestWarnings {
public:
    // Qt's message handler is a plain function without a user pointer, so the static pointer leads
    // it to this object. It is set before the handler goes in, so the first message already finds
    // its collector. There is one such pointer, so only one collector may live at a time.
    CModelTestWarnings() {
        s_pCurrent = this;
        m_previous = qInstallMessageHandler(&CModelTestWarnings::Handle);
    }
    // Undoes the constructor in reverse: the old handler is back before the pointer is cleared.
    ~CModelTestWarnings() {
        qInstallMessageHandler(m_previous);
        s_pCurrent = nullptr;
    }
    // A copy's destructor would put the old handler back and clear the pointer while the original
    // still collects.
    CModelTestWarnings(const CModelTestWarnings&) = delete;
    CModelTestWarnings& operator=(const CModelTestWarnings&) = delete;

    [[nodiscard]] const QStringList& Messages() const { return m_messages; }

private:
    // Keeps the tester's warnings and anything more severe, and does not pass them on. Every other
    // message goes to the handler that was installed before, so unrelated Qt output still appears
    // as usual.
    static void Handle(QtMsgType type, const QMessageLogContext& context, const QString& text) {
        if (s_pCurrent != nullptr && type != QtDebugMsg && type != QtInfoMsg &&
            context.category != nullptr && QByteArray(context.category) == "qt.modeltest")
            s_pCurrent->m_messages.push_back(text);
        else if (s_pCurrent != nullptr && s_pCurrent->m_previous != nullptr)
            s_pCurrent->m_previous(type, context, text);
    }

    static inline CModelTestWarnings* s_pCurrent = nullptr;
    QtMessageHandler m_previous = nullptr;
    QStringList m_messages;
};

QString DisplayText(const CMessageListModel& model, int row) {
    return model.data(model.index(row), Qt::DisplayRole).toString();
}

// The model's rows agree with the list's lines, one by one.
void ExpectRowsFollowTheList(const CMessageListModel& model, const CMessageList& list) {
    // A failed ASSERT leaves this helper only: the rows are not compared one by one when the
    // counts differ, but the calling test goes on.
    ASSERT_EQ(model.rowCount(), list.GetCount());
    for (int row = 0; row < list.GetCount(); ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(DisplayText(model, row).toStdString(), TextAt(list, row));
        // Comparing addresses proves that the row stands for the same line object; two lines with
        // equal texts would pass the check above.
        EXPECT_EQ(model.data(model.index(row), CMessageListModel::LINE_ROLE).value<const void*>(),
                  static_cast<const void*>(list.GetItemData(row)));
    }
}

struct CModelFixture {
    CEntryStore store;
    CMessageList list;
    CNoPump pump;

    // The counts in the tests follow from these four entries. Ann sent two and received two (from
    // Bob and Cy), so both her groups open to two lines. Cy sent one and received none, so opening
    // Cy gives one group with one message.
    CModelFixture() {
        store.Add({"Ann", {"Bob"}, 1995, 8, 15, "Minutes"});
        store.Add({"Ann", {"Bob"}, 1994, 3, 1, "Plans"});
        store.Add({"Bob", {"Ann"}, 1995, 2, 2, "Budget"});
        store.Add({"Cy", {"Ann"}, 1996, 6, 1, "Party"});
    }

    // Hands over all three lines in one call, which the batch test expects to arrive as a single
    // insertion of rows 0 to 2.
    void FillCorrespondents() {
        std::vector<CNewLine> lines;
        for (const char* name : {"Ann", "Bob", "Cy"})
            lines.push_back({name, IDB_PERSON, true, NewLine(LINE_CORRESPONDENT)});
        list.InsertTopLevelLines(std::move(lines));
    }
};

TEST(MessageListModelTest, TesterFindsNothingWhileTheListChanges) {
    CModelFixture f;
    CModelTestWarnings warnings;
    CMessageListModel model(f.list);
    // Attached while the list is still empty, so it watches every change from the first. In
    // Warning mode it reports through Qt's log, where the collector picks it up; the collector is
    // declared earlier and so outlives both model and tester.
    QAbstractItemModelTester tester(&model,
                                    QAbstractItemModelTester::FailureReportingMode::Warning);
    // The warnings are never cleared between steps, so after one complaint all later steps fail as
    // well: the first step named in the output is the one to look at.
    const auto step = [&](const char* what) {
        SCOPED_TRACE(what);
        ExpectRowsFollowTheList(model, f.list);
        EXPECT_TRUE(warnings.Messages().isEmpty()) << warnings.Messages().join('\n').toStdString();
    };
    step("empty");

    f.FillCorrespondents();
    step("top-level lines");
    f.list.SetCurSel(1);
    step("selection");

    CEntryIndex index(f.store.Entries(), NoPump());
    // The expanding functions return how many lines they put in, here the two groups of Ann.
    ASSERT_EQ(ExpandCorrespondent(f.list, LineNamed(f.list, "Ann"), index), 2);
    step("correspondent opened");
    ASSERT_EQ(ExpandGroup(f.list, LineNamed(f.list, "Mail from Ann:"), index, {}, f.pump, [] {}),
              2);
    step("group opened");
    ASSERT_EQ(ExpandGroup(f.list, LineNamed(f.list, "Mail sent to Ann:"), index, {}, f.pump, [] {}),
              2);
    step("second group opened");
    ASSERT_TRUE(InsertOne(f.list, {"one more", IDB_MESSAGE, false, NewLine(LINE_MESSAGE)},
                          &LineNamed(f.list, "Mail from Ann:")));
    step("single child insert");

    f.list.SetMarked(3, true);
    step("marked");

    // Ann, Mail from, one more, 08/15/95, 03/01/94, Mail sent to, 06/01/96,
    // 02/02/95, Bob, Cy
    ASSERT_EQ(f.list.GetCount(), 10);
    // Each removal shifts the rows below it, so the numbers hold only in this order: row 4 is
    // 03/01/94, row 2 is "one more", then row 2 again is 08/15/95, which moved up, and row 1 is
    // their emptied group.
    EXPECT_FALSE(RemoveLine(f.list, 4)); // a corner below a sibling
    step("last child deleted");
    EXPECT_FALSE(RemoveLine(f.list, 2)); // a tee
    step("first child deleted");
    // In these steps RemoveLine answers true where the line was the last child its parent had, and
    // false where a sibling remains.
    EXPECT_TRUE(RemoveLine(f.list, 2)); // the only child left
    step("only child deleted");
    EXPECT_FALSE(RemoveLine(f.list, 1)); // its group
    step("group deleted");

    f.list.SetCurSel(1); // "Mail sent to Ann:"
    EXPECT_TRUE(f.list.Collapse(1));
    step("group collapsed");
    f.list.SetCurSel(0);
    EXPECT_TRUE(f.list.Collapse(0));
    step("correspondent collapsed");

    // Only Ann, Bob and Cy are left, so opening Cy inserts at the very end of the list. The
    // message then sits in the last row, and deleting it while selected takes away the end row and
    // the selection at once.
    ASSERT_EQ(ExpandCorrespondent(f.list, LineNamed(f.list, "Cy"), index), 1);
    ASSERT_EQ(ExpandGroup(f.list, LineNamed(f.list, "Mail from Cy:"), index, {}, f.pump, [] {}), 1);
    step("last line opened");
    f.list.SetCurSel(f.list.GetCount() - 1);
    EXPECT_TRUE(RemoveLine(f.list, f.list.GetCount() - 1));
    step("selected last line deleted");

    f.list.ResetContent();
    step("reset");
    f.FillCorrespondents();
    step("filled again");
    f.list.ResetContent();
    step("reset again");
}

TEST(MessageListModelTest, BatchesReachTheModelAsOneChangeEach) {
    CModelFixture f;
    CMessageListModel model(f.list);
    // The arguments of rowsInserted and rowsRemoved are parent, first row and last row, read below
    // as at(0), at(1) and at(2).
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);

    f.FillCorrespondents();
    ASSERT_EQ(inserted.count(), 1);
    EXPECT_EQ(inserted.at(0).at(1).toInt(), 0);
    EXPECT_EQ(inserted.at(0).at(2).toInt(), 2);

    const CEntryIndex index(f.store.Entries(), NoPump());
    inserted.clear();
    ASSERT_EQ(ExpandCorrespondent(f.list, LineNamed(f.list, "Ann"), index), 2);
    ASSERT_EQ(inserted.count(), 1);
    // The parent is invalid even for lines below Ann: the model is flat, and the tree exists only
    // in the list's own lines.
    EXPECT_FALSE(inserted.at(0).at(0).value<QModelIndex>().isValid());
    EXPECT_EQ(inserted.at(0).at(1).toInt(), 1);
    EXPECT_EQ(inserted.at(0).at(2).toInt(), 2);

    inserted.clear();
    ASSERT_EQ(ExpandGroup(f.list, LineNamed(f.list, "Mail sent to Ann:"), index, {}, f.pump, [] {}),
              2);
    ASSERT_EQ(inserted.count(), 1);
    // "Mail sent to Ann:" is in row 2, so its two messages take rows 3 and 4.
    EXPECT_EQ(inserted.at(0).at(1).toInt(), 3);
    EXPECT_EQ(inserted.at(0).at(2).toInt(), 4);

    // Ann, Mail from, Mail sent to, 06/01/96, 02/02/95, Bob, Cy
    f.list.SetCurSel(0);
    // Closing Ann removes two groups and two messages, rows 1 to 4, in one signal although they
    // lie on two levels; 7 - 4 leaves 3 rows.
    ASSERT_TRUE(f.list.Collapse(0));
    ASSERT_EQ(removed.count(), 1);
    EXPECT_EQ(removed.at(0).at(1).toInt(), 1);
    EXPECT_EQ(removed.at(0).at(2).toInt(), 4);
    EXPECT_EQ(model.rowCount(), 3);

    f.list.ResetContent();
    EXPECT_EQ(reset.count(), 1);
    EXPECT_EQ(model.rowCount(), 0);
}

TEST(MessageListModelTest, SetMarkedChangesThatRowOnly) {
    CModelFixture f;
    CMessageListModel model(f.list);
    const CWorkedExample example(f.list);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);

    f.list.SetMarked(3, true);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).value<QModelIndex>().row(), 3);
    EXPECT_EQ(changed.at(0).at(1).value<QModelIndex>().row(), 3);

    f.list.SetMarked(3, false);
    ASSERT_EQ(changed.count(), 2);
    EXPECT_EQ(changed.at(1).at(0).value<QModelIndex>().row(), 3);
}

TEST(MessageListModelTest, SelectionFollowsItsLine) {
    CModelFixture f;
    CMessageListModel model(f.list);
    f.FillCorrespondents();
    // Created after the list is filled, so the counts start with the first selection made here.
    QSignalSpy selected(&model, &CMessageListModel::SelectedLineChanged);

    f.list.SetCurSel(1); // Bob
    ASSERT_EQ(selected.count(), 1);
    EXPECT_EQ(selected.at(0).at(0).toInt(), 1);

    const CEntryIndex index(f.store.Entries(), NoPump());
    ASSERT_EQ(ExpandCorrespondent(f.list, LineNamed(f.list, "Ann"), index), 2);
    // Two lines went in above Bob, so his row moves from 1 to 3. The signal is sent although the
    // selected line is the same, because the row it carries has changed.
    EXPECT_EQ(f.list.GetCurSel(), 3);
    ASSERT_EQ(selected.count(), 2);
    EXPECT_EQ(selected.at(1).at(0).toInt(), 3);
    EXPECT_EQ(TextAt(f.list, f.list.GetCurSel()), "Bob");

    EXPECT_FALSE(RemoveLine(f.list, 3));
    // Deleting the selected line selects no neighbour; the signal reports -1.
    EXPECT_EQ(f.list.GetCurSel(), -1);
    ASSERT_EQ(selected.count(), 3);
    EXPECT_EQ(selected.at(2).at(0).toInt(), -1);
}

TEST(MessageListModelTest, RolesAndFlags) {
    CModelFixture f;
    CMessageListModel model(f.list);
    const CWorkedExample example(f.list);
    ASSERT_TRUE(
        InsertOne(f.list, {"Ren\xE9", IDB_PERSON, true, NewLine(LINE_CORRESPONDENT)}, nullptr));

    // Set by hand, since the example's lines carry no count of their own: the other group below is
    // read out with 0 messages.
    example.from->m_nMessages = 2;
    // What a reader hears of each line (the messages have no entry here and
    // keep their text).
    const struct {
        int row;
        const char* name;
        const char* description;
    } cases[] = {
        {0, "Ann", "Level 1, 1 of 3"},
        {1, "Mail from Ann, 2 messages", "Level 2, 1 of 2"},
        {2, "second message", "Level 3, 1 of 2"},
        {3, "first message", "Level 3, 2 of 2"},
        {4, "Mail sent to Ann, 0 messages", "Level 2, 2 of 2"},
        {5, "Bob", "Level 1, 2 of 3"},
        {6, "Ren\u00E9", "Level 1, 3 of 3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        const QModelIndex row = model.index(c.row);
        EXPECT_EQ(model.data(row, Qt::AccessibleTextRole).toString(), QString::fromUtf8(c.name));
        // The position counts siblings, not rows: row 4 is "2 of 2" because only row 1 shares its
        // level and parent.
        EXPECT_EQ(model.data(row, Qt::AccessibleDescriptionRole).toString().toStdString(),
                  c.description);
        EXPECT_EQ(model.flags(row), Qt::ItemIsEnabled | Qt::ItemNeverHasChildren);
    }
    // Windows-1252 shown as Unicode.
    EXPECT_EQ(DisplayText(model, 6), QStringLiteral("Ren\u00E9"));
    // The shown text keeps its colon, while the accessible name above drops it and adds the count.
    EXPECT_EQ(DisplayText(model, 1), QStringLiteral("Mail from Ann:"));

    EXPECT_EQ(model.rowCount(model.index(0)), 0);
    // Rows run from 0 to 6, so 7 is the first one past the end.
    EXPECT_FALSE(model.data(model.index(7), Qt::DisplayRole).isValid());
    EXPECT_FALSE(model.data(QModelIndex(), Qt::DisplayRole).isValid());
    EXPECT_EQ(model.flags(QModelIndex()), Qt::NoItemFlags);
}

TEST(MessageListModelTest, ModelGoneTheListChangesAlone) {
    CModelFixture f;
    {
        CMessageListModel model(f.list);
        f.FillCorrespondents();
        EXPECT_EQ(model.rowCount(), 3);
    }
    // The model detached itself: changing the list now touches nothing gone.
    f.list.SetCurSel(0);
    EXPECT_FALSE(RemoveLine(f.list, 0));
    f.list.ResetContent();
    EXPECT_EQ(f.list.GetCount(), 0);
}

} // namespace
