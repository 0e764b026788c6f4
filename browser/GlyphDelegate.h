// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractItemDelegate>
#include <QFont>
#include <QPixmap>
#include <cstddef>
#include <cstdint>
#include <map>

class CGlyphListBox;
class QPalette;

// Draws one line of the browser's list: the bitmaps derived from the line
// (LineGlyphs.h) side by side from the left, its text after them in the
// list's font, in the palette's Text on its Base (black on white unless the
// desktop says otherwise), and a one-pixel grey frame around the text area
// of the selected line. There is no filled selection and no focus
// rectangle. Every line is as high as a bitmap.
//
// The bitmaps keep their artwork; its white ground and black strokes take
// the list's Base and Text, so that a dark or high-contrast list shows them
// as plainly. On a screen whose scale is no whole number (150 %) each bitmap
// is drawn at the largest whole scale that fits its place, centred there on
// whole device pixels: every pixel of the artwork stays a square of device
// pixels, never blurred or of uneven widths.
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
    // Draws bitmap id with its top left at `at` (the line's coordinates).
    void DrawGlyph(QPainter& painter, const QPoint& at, std::uint16_t id,
                   const QPalette& colours) const;
    // Bitmap id in colours at a whole scale, made once for each.
    [[nodiscard]] const QPixmap& Glyph(std::uint16_t id, const QPalette& colours, int scale) const;

    const CGlyphListBox& m_list;
    QFont m_font;
    // The bitmaps made for the colours and scale last drawn in.
    mutable std::map<std::uint16_t, QPixmap> m_glyphs;
    mutable QRgb m_nGlyphGround = 0;
    mutable QRgb m_nGlyphInk = 0;
    mutable int m_nGlyphScale = 0;
};
