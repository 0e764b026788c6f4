// SPDX-License-Identifier: GPL-3.0-or-later
#include "GlyphDelegate.h"

#include "GlyphListBox.h"
#include "LineGlyphs.h"
#include "MessageListModel.h"
#include "ResourceImages.h"

#include <QPainter>

namespace {

const QColor kFrameGrey(128, 128, 128);

} // namespace

int CGlyphDelegate::GlyphLeft(std::size_t column) {
    return static_cast<int>(column) * GLYPH_WIDTH;
}

int CGlyphDelegate::TextLeft(std::size_t glyphs) {
    return GlyphLeft(glyphs) + TEXT_GAP;
}

int CGlyphDelegate::ColumnAt(int x) {
    // Left of the line is no column.
    return x < 0 ? -1 : x / GLYPH_WIDTH;
}

CGlyphDelegate::CGlyphDelegate(const CGlyphListBox& list, QObject* parent)
    : QAbstractItemDelegate(parent), m_list(list) {}

void CGlyphDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                           const QModelIndex& index) const {
    const auto* line = static_cast<const CListLine*>(
        index.data(CMessageListModel::LINE_ROLE).value<const void*>());
    if (line == nullptr)
        return;
    const QRect& rect = option.rect;
    painter->save();
    painter->setClipRect(rect);
    painter->fillRect(rect, Qt::white);

    const CGlyphRow row = LineGlyphs(*line);
    const std::size_t glyphs = row.size();
    for (std::size_t i = 0; i < glyphs; ++i)
        painter->drawPixmap(rect.left() + GlyphLeft(i), rect.top(), ResourceBitmap(row[i]));

    painter->setFont(m_font);
    painter->setPen(Qt::black);
    const int textLeft = rect.left() + TextLeft(glyphs);
    painter->drawText(
        QRect(textLeft, rect.top(), std::max(rect.right() + 1 - textLeft, 0), rect.height()),
        Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, index.data(Qt::DisplayRole).toString());

    if (index.row() == m_list.GetCurSel() || line->m_bPicked) {
        // The selected line, and each picked one. One pixel inside the text area's edges, as a
        // frame drawn round it.
        const int frameLeft = rect.left() + GlyphLeft(glyphs);
        painter->setPen(kFrameGrey);
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(
            QRect(QPoint(frameLeft, rect.top()), rect.bottomRight()).adjusted(0, 0, -1, -1));
    }
    painter->restore();
}

QSize CGlyphDelegate::sizeHint(const QStyleOptionViewItem& /*option*/,
                               const QModelIndex& /*index*/) const {
    // Lines are clipped at the list's right edge, as the list has no
    // horizontal scrolling.
    return QSize(1, LINE_HEIGHT);
}
