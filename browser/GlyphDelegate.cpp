// SPDX-License-Identifier: GPL-3.0-or-later
#include "GlyphDelegate.h"

#include "GlyphListBox.h"
#include "LineGlyphs.h"
#include "MessageListModel.h"
#include "ResourceImages.h"

#include <QPainter>
#include <QPalette>
#include <algorithm>
#include <cmath>

namespace {

const QColor kFrameGrey(128, 128, 128);
constexpr QRgb ARTWORK_GROUND = 0xFFFFFFFF;
constexpr QRgb ARTWORK_INK = 0xFF000000;

// The artwork with its ground and strokes in the given colours, scaled by a
// whole factor pixel for pixel.
QPixmap Recoloured(const QPixmap& artwork, QRgb ground, QRgb ink, int scale) {
    QImage image = artwork.toImage().convertToFormat(QImage::Format_ARGB32);
    if (ground != ARTWORK_GROUND || ink != ARTWORK_INK) {
        for (int y = 0; y < image.height(); ++y) {
            auto* pixel = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                if (pixel[x] == ARTWORK_GROUND)
                    pixel[x] = ground;
                else if (pixel[x] == ARTWORK_INK)
                    pixel[x] = ink;
            }
        }
    }
    if (scale > 1)
        image = image.scaled(image.size() * scale, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    return QPixmap::fromImage(image);
}

// From the line's coordinates to whole device pixels, at the painter's
// origin as the device has it.
int DevicePixel(qreal at) {
    return static_cast<int>(std::lround(at));
}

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
    const QPalette& colours = option.palette;
    painter->fillRect(rect, colours.color(QPalette::Base));

    const CGlyphRow row = LineGlyphs(*line);
    const std::size_t glyphs = row.size();
    for (std::size_t i = 0; i < glyphs; ++i)
        DrawGlyph(*painter, QPoint(rect.left() + GlyphLeft(i), rect.top()), row[i], colours);

    painter->setFont(m_font);
    painter->setPen(colours.color(QPalette::Text));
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

void CGlyphDelegate::DrawGlyph(QPainter& painter, const QPoint& at, std::uint16_t id,
                               const QPalette& colours) const {
    const qreal ratio = painter.device()->devicePixelRatioF();
    const int scale = std::max(1, static_cast<int>(std::floor(ratio + 1e-6)));
    const QPixmap& glyph = Glyph(id, colours, scale);
    if (std::abs(ratio - scale) < 1e-6) {
        // A whole scale: the painter's own scaling is pixel for pixel.
        painter.drawPixmap(QRect(at, glyph.size() / scale), glyph);
        return;
    }
    // Drawn in device pixels: the glyph's place there, and the glyph centred
    // in it.
    const QTransform toDevice = painter.deviceTransform();
    const QPoint topLeft(DevicePixel(toDevice.map(QPointF(at)).x()),
                         DevicePixel(toDevice.map(QPointF(at)).y()));
    const QPointF farCorner = toDevice.map(QPointF(at + QPoint(GLYPH_WIDTH, LINE_HEIGHT)));
    const QSize place(DevicePixel(farCorner.x()) - topLeft.x(),
                      DevicePixel(farCorner.y()) - topLeft.y());
    const QPoint centred = topLeft + QPoint((place.width() - glyph.width()) / 2,
                                            (place.height() - glyph.height()) / 2);
    painter.save();
    painter.setWorldTransform(toDevice.inverted() * painter.worldTransform());
    painter.drawPixmap(centred, glyph);
    painter.restore();
}

const QPixmap& CGlyphDelegate::Glyph(std::uint16_t id, const QPalette& colours, int scale) const {
    const QRgb ground = colours.color(QPalette::Base).rgba();
    const QRgb ink = colours.color(QPalette::Text).rgba();
    if (ground == ARTWORK_GROUND && ink == ARTWORK_INK && scale == 1)
        return ResourceBitmap(id);
    if (ground != m_nGlyphGround || ink != m_nGlyphInk || scale != m_nGlyphScale) {
        m_glyphs.clear();
        m_nGlyphGround = ground;
        m_nGlyphInk = ink;
        m_nGlyphScale = scale;
    }
    auto found = m_glyphs.find(id);
    if (found == m_glyphs.end())
        found = m_glyphs.emplace(id, Recoloured(ResourceBitmap(id), ground, ink, scale)).first;
    return found->second;
}

QSize CGlyphDelegate::sizeHint(const QStyleOptionViewItem& /*option*/,
                               const QModelIndex& /*index*/) const {
    // Lines are clipped at the list's right edge, as the list has no
    // horizontal scrolling.
    return QSize(1, LINE_HEIGHT);
}
