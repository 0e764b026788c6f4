// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractItemDelegate>
#include <QFont>
#include <cstddef>

class CGlyphListBox;

// Draws one line of the browser's list: the bitmaps derived from the line
// (LineGlyphs.h) side by side from the left, its text after them in the
// list's font, black on white, and a one-pixel grey frame around the text
// area of the selected line. There is no filled selection and no focus
// rectangle. Every line is as high as a bitmap.
class CGlyphDelegate : public QAbstractItemDelegate {
    Q_OBJECT

public:
    static constexpr int LINE_HEIGHT = 16;
    static constexpr int GLYPH_WIDTH = 18;
    // Gap between the last bitmap and the text.
    static constexpr int TEXT_GAP = 4;

    // Where a line draws: bitmap `column` at this x from the line's left,
    // and the text of a line of `glyphs` bitmaps; the column an x falls in.
    [[nodiscard]] static int GlyphLeft(std::size_t column);
    [[nodiscard]] static int TextLeft(std::size_t glyphs);
    [[nodiscard]] static int ColumnAt(int x);

    // list gives the selection; it must outlive the delegate.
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
