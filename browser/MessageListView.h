#pragma once

#include <QListView>

class CGlyphDelegate;
class CMessageList;
class CMessageListModel;

// The browser's list on screen: one row per line of a CMessageList, all of
// the same height, drawn by CGlyphDelegate. It behaves as a list box: a
// click selects a line, the arrows, Home, End, Page Up and Page Down move the
// selection, and a double-click or Enter on a line opens it (lineOpened).
// The list's own selection is the one that counts; the view draws it and
// makes it current for assistive technology.
class CMessageListView : public QListView {
    Q_OBJECT

public:
    // list must outlive the view.
    explicit CMessageListView(CMessageList& list, QWidget* parent = nullptr);

    void SetDrawFont(const QFont& font);

    // The first visible line, and scrolling to make a line the first.
    [[nodiscard]] int GetTopIndex() const;
    void SetTopIndex(int index);

    [[nodiscard]] CMessageListModel* Model() const { return m_pModel; }

    // Typing the first letters of a line selects the next line they begin.
    void keyboardSearch(const QString& search) override;

signals:
    // A double-click or Enter on the selected line.
    void lineOpened();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Selects the line at row (clamped to the lines) and scrolls it into view.
    void SelectLine(int row);
    void SelectAt(const QPoint& position);
    void FollowSelection(int current);

    CMessageList& m_list;
    CMessageListModel* m_pModel = nullptr;
    CGlyphDelegate* m_pDelegate = nullptr;
};
