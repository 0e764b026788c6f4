// SPDX-License-Identifier: GPL-3.0-or-later
#include "BrowserFixture.h"
#include "BrowserWnd.h"
#include "ConfigDialog.h"
#include "Contrast.h"
#include "GlyphDelegate.h"
#include "LineGlyphs.h"
#include "MessageList.h"
#include "MessageListModel.h"
#include "MessageListView.h"
#include "ViewerWnd.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QtTest/QTest>

// The real windows in a dark and in a high-contrast desktop palette, set on
// the application before it starts as a desktop's theme sets it, measured on
// their pictures: every ground follows the palette, text stands at least
// 4.5:1 from its ground and the list's bitmaps 3:1.

namespace {

constexpr const char* IN_BASKET = "CSERVE/FCABINET/basket.in/";

// The colours carry no alpha byte, so they compare directly with pixels that Measure has masked to
// 0xRRGGBB.
struct CScheme {
    const char* name;
    QRgb window, windowText, base, text;
};

// In the high-contrast scheme window and base are both black, so only the dark one shows whether a
// ground was painted with the wrong role. The two text colours differ in both schemes.
const CScheme SCHEMES[] = {
    {"dark", 0x2D2D2D, 0xE0E0E0, 0x1E1E1E, 0xF0F0F0},
    {"high contrast", 0x000000, 0xFFFFFF, 0x000000, 0xFFFF00},
};

QPalette PaletteOf(const CScheme& scheme) {
    // Roles not set here keep the style's standard colours. Buttons share the window's pair.
    QPalette palette = QApplication::style()->standardPalette();
    palette.setColor(QPalette::Window, QColor::fromRgb(scheme.window));
    palette.setColor(QPalette::WindowText, QColor::fromRgb(scheme.windowText));
    palette.setColor(QPalette::Base, QColor::fromRgb(scheme.base));
    palette.setColor(QPalette::Text, QColor::fromRgb(scheme.text));
    palette.setColor(QPalette::Button, QColor::fromRgb(scheme.window));
    palette.setColor(QPalette::ButtonText, QColor::fromRgb(scheme.windowText));
    return palette;
}

// The pixels of picture within area, as 0xRRGGBB.
CInkOnGround Measure(const QImage& picture, const QRect& area) {
    std::vector<std::uint32_t> pixels;
    // The area may reach past the picture, as the 200 pixels of list text can, so it is clipped
    // first. QRect's bottom and right are inclusive, hence the <= in the loops; an empty area
    // gives no pixels.
    const QRect inside = area.intersected(picture.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            pixels.push_back(picture.pixel(x, y) & 0xFFFFFFU);
    return InkOnGround(pixels);
}

class PaletteTest : public BrowserFixture {
protected:
    // The palette belongs to the application and not to a window, so it would carry over into
    // later tests if it were not put back.
    void TearDown() override {
        BrowserFixture::TearDown();
        QApplication::setPalette(QApplication::style()->standardPalette());
    }
};

// The ground must match the palette exactly, while the contrast only has to reach `least`.
void ExpectReads(const CInkOnGround& seen, QRgb ground, double least, const char* what) {
    EXPECT_EQ(seen.m_nGround, ground) << what << ": the ground follows the palette";
    EXPECT_GE(seen.Ratio(), least) << what;
}

TEST_F(PaletteTest, EveryWindowFollowsADarkOrHighContrastPalette) {
    WriteMessage(std::string(IN_BASKET) + "A.plx", "Minutes", "Walter Brennan", "Ann Baker",
                 Day(1995, 8, 15));
    for (const CScheme& scheme : SCHEMES) {
        SCOPED_TRACE(scheme.name);
        // Set before Start, so that windows already see it when they are created. Close at the end
        // of the round lets the next scheme begin afresh.
        QApplication::setPalette(PaletteOf(scheme));
        Start();

        // The list: its text, and the bitmaps of its first line.
        CBrowserWnd& browser = OpenBrowser();
        browser.Client()->resize(400, 200);
        Settle();
        const CMessageListView* view = browser.ListView();
        // The viewport is grabbed, not the whole view, because visualRect gives viewport
        // coordinates.
        const QImage list = view->viewport()->grab().toImage();
        const QRect line = view->visualRect(view->Model()->index(0));
        // The number of bitmaps on the line decides where its text begins. That x splits the line
        // into two areas, each measured against its own limit.
        const int textLeft =
            CGlyphDelegate::TextLeft(LineGlyphs(*view->List().GetItemData(0)).size());
        ExpectReads(Measure(list, QRect(line.left() + textLeft, line.top(), 200, line.height())),
                    scheme.base, 4.5, "the list's text");
        ExpectReads(Measure(list, QRect(line.left(), line.top(), textLeft, line.height())),
                    scheme.base, 3.0, "the list's bitmaps");

        // The viewer: its painted "To:" and its fields.
        CViewerWnd* viewer = AddViewer();
        const QImage client = viewer->Client()->grab().toImage();
        const QRect to = viewer->To()->geometry();
        // The client paints "To:" itself, left of the field, so the strip runs from the left edge
        // to where the field starts.
        ExpectReads(Measure(client, QRect(0, to.top(), to.left(), to.height())), scheme.window, 4.5,
                    "the viewer's header");
        // Two pixels are cut from each side so that the field's border does not count as ink. The
        // area passed is larger than the cut picture and is clipped by Measure.
        ExpectReads(
            Measure(viewer->To()->grab().toImage().copy(2, 2, to.width() - 4, to.height() - 4),
                    QRect(0, 0, to.width(), to.height())),
            scheme.base, 4.5, "the viewer's To: field");

        // A dialog's label.
        CConfigDialog dialog(&Frame());
        dialog.show();
        Settle();
        const QImage box = dialog.grab().toImage();
        const QLabel* label = dialog.findChild<QLabel*>();
        ASSERT_NE(label, nullptr);
        ExpectReads(Measure(box, label->geometry()), scheme.window, 4.5, "a dialog's label");
        dialog.close();
        Close();
    }
}

} // namespace
