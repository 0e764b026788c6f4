// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAccessibleWidget>
#include <QHash>
#include <functional>
#include <vector>

class CMessageListView;
class CMessageList;

// The browser's list as assistive technology sees it: a tree whose items
// are the list's lines, each with the name, level, place and states of
// LineSpeech.h, in the order the list draws them. The list's notice, when
// one stands in place of the lines, is its description. Item interfaces are
// made only for the lines a reader asks about, and the view tells this one
// as lines go in and out (LinesInserted, LinesRemoved, Reset), so that an
// item never speaks for a line it did not stand for.
class CMessageListAccessible : public QAccessibleWidget {
public:
    explicit CMessageListAccessible(CMessageListView* view);
    ~CMessageListAccessible() override;
    CMessageListAccessible(const CMessageListAccessible&) = delete;
    CMessageListAccessible& operator=(const CMessageListAccessible&) = delete;

    // Makes Qt ask this class for every CMessageListView. Called before a
    // view's first event: Qt makes a view's interface then, and keeps it.
    static void InstallFactory();

    [[nodiscard]] QAccessible::Role role() const override;
    [[nodiscard]] QString text(QAccessible::Text t) const override;
    [[nodiscard]] int childCount() const override;
    [[nodiscard]] QAccessibleInterface* child(int index) const override;
    [[nodiscard]] int indexOfChild(const QAccessibleInterface* child) const override;
    [[nodiscard]] QAccessibleInterface* childAt(int x, int y) const override;
    [[nodiscard]] QAccessibleInterface* focusChild() const override;

    // What the model tells of its lines, followed from the interface's
    // making on: only a list that a reader asked for has one. Only the items
    // made so far are touched: the cost follows what a reader asked for, not
    // the list.
    void LinesInserted(int first, int count);
    void LinesRemoved(int first, int count);
    void Reset();
    // The line at row was drawn again: an item made for it tells whether it
    // opened or closed, or was marked or cleared.
    void LineChanged(int row);

    [[nodiscard]] CMessageListView* View() const;
    [[nodiscard]] const CMessageList& List() const;

private:
    // Moves the items made so far by the row shift gives each; those that
    // shift answers -1 for are gone.
    void MoveItems(const std::function<int(int)>& shift);

    // row -> the item made for it.
    mutable QHash<int, QAccessible::Id> m_items;
    std::vector<QMetaObject::Connection> m_followed;
};
