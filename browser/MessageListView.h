// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "LineSelection.h"

#include <QListView>

class CGlyphDelegate;
class CMessageList;
class CMessageListModel;
class QLabel;

// The browser's list on screen: one row per line of a CMessageList, all of
// the same height, drawn by CGlyphDelegate. It behaves as a list box: a
// click selects a line, the arrows, Home, End, Page Up and Page Down move the
// selection, and a double-click or Enter on a line opens it (LineDoubleClicked,
// LineOpened).
// With Shift the moves and clicks select a range of message lines, a click
// with Ctrl (or Ctrl+Space) adds a line or takes it out (LineSelection.h).
// The tree's keys and Space and Delete come out as commands, a press of the
// left button as the place it hit. A line cut at the right edge shows its
// whole text as a tooltip. The list's own selection is the one that counts;
// the view draws it and makes it current for assistive technology.
class CMessageListView : public QListView {
    Q_OBJECT

public:
    // list must outlive the view.
    explicit CMessageListView(CMessageList& list, QWidget* parent = nullptr);

    void SetDrawFont(const QFont& font);

    // Whole lines that fit the shown area.
    [[nodiscard]] int VisibleLineCount() const;
    // The first visible line, and scrolling to make a line the first.
    [[nodiscard]] int GetTopIndex() const;
    void SetTopIndex(int index);

    [[nodiscard]] CMessageListModel* Model() const { return m_pModel; }
    [[nodiscard]] const CMessageList& List() const { return m_list; }

    // Shows text over the list area in place of lines; an empty text takes
    // it away.
    void SetNotice(const QString& text);
    [[nodiscard]] QString Notice() const;
    // Scrolls the selected line into view.
    void ShowSelected();
    // The whole text of the line at position (in the viewport) when the
    // view's right edge cuts it; empty otherwise. The line's tooltip.
    [[nodiscard]] QString CutLineText(const QPoint& position) const;

    // Typing the first letters of a line selects the next line they begin.
    void keyboardSearch(const QString& search) override;

    // What a key asks of the selected line.
    enum class ECommand {
        Right,     // Right: open, or go to the first child
        Left,      // Left: close, or go to the parent
        Expand,    // +
        Collapse,  // -
        ExpandAll, // *
        MarkClear, // Space
        Delete,    // Delete
    };
    Q_ENUM(ECommand)

signals:
    // Enter on the selected line, and a double-click on a line, which
    // selected it.
    void LineOpened();
    void LineDoubleClicked();
    // A key's command on the selected line.
    void Command(CMessageListView::ECommand command);
    // The left button went down on the line now selected, on this glyph
    // column of it (0 the leftmost bitmap).
    void LinePressed(int column);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                     const QList<int>& roles = QList<int>()) override;

private:
    // Selects the line at row (clamped to the lines) the given way and
    // scrolls it into view.
    void SelectLine(int row, ESelectHow how = ESelectHow::Only);
    // Scrolls the line at row into view, as little as it takes.
    void ShowLine(int row);
    // Selects the line at position; false when none is there.
    bool SelectAt(const QPoint& position, ESelectHow how);

    void FollowSelection(int current);

    CMessageList& m_list;
    CMessageListModel* m_pModel = nullptr;
    CGlyphDelegate* m_pDelegate = nullptr;
    QLabel* m_pNotice = nullptr;
};
