// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractItemDelegate>
#include <QFont>

class CGlyphListBox;

// Draws one line of the browser's list: its bitmaps side by side from the
// left, its text after them in the list's font, black on white, and a
// one-pixel grey frame around the text area of the selected line. There is
// no filled selection and no focus rectangle.
class CGlyphDelegate : public QAbstractItemDelegate {
    Q_OBJECT

public:
    // list gives the lines' geometry and the selection; it must outlive the
    // delegate.
    explicit CGlyphDelegate(const CGlyphListBox& list, QObject* parent = nullptr);

    void SetDrawFont(const QFont& font) { m_font = font; }
    [[nodiscard]] const QFont& DrawFont() const { return m_font; }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    [[nodiscard]] QSize sizeHint(const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const override;

private:
    const CGlyphListBox& m_list;
    QFont m_font;
};
