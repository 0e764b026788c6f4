// SPDX-License-Identifier: GPL-3.0-or-later
#include "BodyEdit.h"
#include "BodyText.h"
#include "MessageDetails.h"
#include "OpenViewer.h"
#include "ResourceIds.h"
#include "TestFiles.h"
#include "ViewerFixture.h"
#include "ViewerWnd.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFontMetrics>
#include <QImage>
#include <QKeySequence>
#include <QLineEdit>
#include <QPointer>
#include <QTextBlock>
#include <QWindow>
#include <QtTest/QTest>

namespace {

// Tests the message viewer from the file to the screen: field geometry, fonts, title, painted
// header, copying, typing, closing and very large texts. Most tests write a message, open it
// through Open in the fixture's MDI area and look at the viewer's widgets. The painting tests size
// the client area exactly, grab it as an image and search its pixels with AllGrey and DarkPixels,
// for which this grey is the background. Layout and painting depend on events, so Settle has to
// run between a change and a look at its result.
const QColor kGrey(192, 192, 192);

class ViewerWndTest : public ViewerFixture {
protected:
    CViewerWnd* Open(const storewriter::Message& message) {
        m_path = Write("message", message);
        // A message from OpenViewer to the user fails the test. The null check below does not stop
        // the caller, so each test asserts the returned pointer again before using it.
        CViewerWnd* viewer = OpenViewer(*m_area, m_path, [](const QString& text) {
            ADD_FAILURE() << "unexpected message: " << text.toStdString();
        });
        EXPECT_NE(viewer, nullptr);
        Settle();
        return viewer;
    }

    // Resizes the viewer so that its client area is cx by cy pixels and
    // returns what the client area shows.
    static QImage ClientImage(CViewerWnd& viewer, int cx, int cy) {
        // What the window has beyond its client area. If the window were 310 by 230 around a
        // client area of 300 by 200, the frame would be 10 by 30, and a client area of 640 by 400
        // would need a window of 650 by 430.
        const QSize frame = viewer.size() - viewer.widget()->size();
        viewer.resize(frame + QSize(cx, cy));
        Settle();
        EXPECT_EQ(viewer.widget()->size(), QSize(cx, cy));
        return viewer.widget()->grab().toImage();
    }

    std::string m_path;
};

// True when every pixel of `rect` in `image` is the header's grey.
bool AllGrey(const QImage& image, const QRect& rect) {
    // QRect's right and bottom are the last column and row inside it, hence the <= in both loops.
    // An empty rectangle has no pixels to test and counts as grey.
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            if (image.pixelColor(x, y) != kGrey)
                return false;
    return true;
}

// The bounding box of the dark (text) pixels inside `rect`.
QRect DarkPixels(const QImage& image, const QRect& rect) {
    // Starts as a null rectangle, which takes on the first dark pixel and then grows to hold each
    // further one. The limit of 96 is half the background's 192, so the faint edges of smoothed
    // glyphs are left out. With no dark pixel the result stays invalid, which callers must check.
    QRect box;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            if (qGray(image.pixel(x, y)) < 96)
                box |= QRect(x, y, 1, 1);
    return box;
}

TEST_F(ViewerWndTest, PlacesTheFieldsAtTheirRectanglesWithTheirIds) {
    CViewerWnd* viewer = Open(SampleMessage());
    ASSERT_NE(viewer, nullptr);
    // Both corners belong to the rectangle, so each field is 210 pixels wide (45 to 254) and 25
    // high (5 to 29).
    EXPECT_EQ(viewer->To()->geometry(), QRect(QPoint(45, 5), QPoint(254, 29)));
    EXPECT_EQ(viewer->From()->geometry(), QRect(QPoint(45, 35), QPoint(254, 59)));
    EXPECT_EQ(viewer->Body()->property("controlId").toInt(), IDC_BODY);
    EXPECT_EQ(viewer->To()->property("controlId").toInt(), IDC_TO);
    EXPECT_EQ(viewer->From()->property("controlId").toInt(), IDC_FROM);
    EXPECT_EQ(viewer->To()->text(), QStringLiteral("Bob Jones, 70000,200"));
    EXPECT_EQ(viewer->From()->text(), QStringLiteral("Ann Smith, 70000,100"));
    EXPECT_EQ(viewer->Body()->toPlainText(), QStringLiteral("First line\nSecond line\n"));
    // The subject stands between U+2068 and U+2069, which isolate its writing direction from that
    // of the title around it.
    EXPECT_EQ(viewer->windowTitle(), QStringLiteral("EMail Viewer - \u2068Minutes\u2069"));
}

TEST_F(ViewerWndTest, FieldsUseArialWithASixteenPixelCellNormalWeight) {
    CViewerWnd* viewer = Open(SampleMessage());
    ASSERT_NE(viewer, nullptr);
    // The casts give the list one element type, which the loop needs to deduce it.
    for (QWidget* field :
         {static_cast<QWidget*>(viewer->Body()), static_cast<QWidget*>(viewer->To()),
          static_cast<QWidget*>(viewer->From())}) {
        EXPECT_EQ(field->font().family(), QStringLiteral("Arial"));
        EXPECT_EQ(QFontMetrics(field->font()).height(), 16);
        EXPECT_EQ(field->font().weight(), QFont::Normal);
        EXPECT_FALSE(field->font().italic());
    }
}

TEST_F(ViewerWndTest, TitleShowsTheSubjectExactlyAsItStands) {
    storewriter::Message message = SampleMessage();
    // Qt takes [*] in a window title as the place of its "modified" mark and drops it from the
    // text shown, so a subject holding it needs care. The tags and the ampersand must also come
    // through unchanged.
    message.subject = "Re: [*] <b>notice</b> & more";
    // Shown on its own, the viewer's title is that of a real window, which
    // is where Qt turns a title into the text it shows.
    CViewerWnd viewer(Write("title", message));
    viewer.show();
    Settle();
    ASSERT_NE(viewer.windowHandle(), nullptr);
    EXPECT_EQ(viewer.windowHandle()->title(),
              QStringLiteral("EMail Viewer - \u2068Re: [*] <b>notice</b> & more\u2069"));
}

TEST_F(ViewerWndTest, ResizingKeepsTheGreyBorderAndTheHeader) {
    CViewerWnd* viewer = Open(SampleMessage());
    ASSERT_NE(viewer, nullptr);
    for (const QSize size : {QSize(640, 400), QSize(420, 260), QSize(700, 500)}) {
        const int cx = size.width();
        const int cy = size.height();
        const QImage image = ClientImage(*viewer, cx, cy);
        SCOPED_TRACE(testing::Message() << cx << "x" << cy);

        // At 640 by 400 the body is 630 by 330 and covers columns 5 to 634 and rows 65 to 394,
        // which leaves five pixels of grey at the left, right and bottom.
        EXPECT_EQ(viewer->Body()->geometry(), QRect(5, 65, cx - 10, cy - 70));
        EXPECT_TRUE(AllGrey(image, QRect(0, 65, 5, cy - 65)));      // left of the body
        EXPECT_TRUE(AllGrey(image, QRect(cx - 5, 65, 5, cy - 65))); // right
        EXPECT_TRUE(AllGrey(image, QRect(0, cy - 5, cx, 5)));       // below
        EXPECT_TRUE(AllGrey(image, QRect(0, 60, cx, 5)));           // header, under the fields
        EXPECT_TRUE(AllGrey(image, QRect(0, 0, 45, 5)));            // header, above the labels
        EXPECT_TRUE(AllGrey(image, QRect(255, 0, cx - 255, 9)));    // header, above the texts
        // The body's frame starts right at the border.
        EXPECT_NE(image.pixelColor(5, 65), kGrey);
        // The body's last pixel, 634, 394 in a client area of 640 by 400.
        EXPECT_NE(image.pixelColor(cx - 6, cy - 6), kGrey);
    }
}

TEST_F(ViewerWndTest, PaintsTheHeaderTextsAtTheirPlaces) {
    CViewerWnd* viewer = Open(SampleMessage());
    ASSERT_NE(viewer, nullptr);
    const QImage image = ClientImage(*viewer, 640, 400);

    // Each text's cell starts at its position; the glyphs start a little
    // inside it and stay within one line's height.
    const QRect to = DarkPixels(image, QRect(0, 0, 45, 32));
    // Row 32 lies between the To field, which ends at row 29, and the From field, which starts at
    // row 35. The search areas stay left of column 45 or right of column 254, so no field's own
    // text is taken for a header text.
    const QRect from = DarkPixels(image, QRect(0, 32, 45, 28));
    const QRect id = DarkPixels(image, QRect(255, 0, 385, 32));
    const QRect stamp = DarkPixels(image, QRect(255, 32, 385, 28));
    for (const auto& [box, at] :
         {std::pair{to, QPoint(20, 9)}, std::pair{from, QPoint(5, 39)},
          std::pair{id, QPoint(265, 9)}, std::pair{stamp, QPoint(265, 39)}}) {
        // Without a dark pixel the box has no meaningful edges to compare.
        ASSERT_TRUE(box.isValid()) << at.x() << "," << at.y();
        EXPECT_GE(box.left(), at.x());
        EXPECT_LE(box.left(), at.x() + 2);
        EXPECT_GE(box.top(), at.y());
        EXPECT_LE(box.bottom(), at.y() + 20);
    }
    // "Message ID: ABC123" is much wider than "08/15/95 02:30 PM" is short of it.
    EXPECT_GT(id.width(), 120);
    EXPECT_GT(stamp.width(), 100);
}

TEST_F(ViewerWndTest, EditCopyCopiesTheSelectionOfTheFieldWithTheFocus) {
    CViewerWnd* viewer = Open(SampleMessage());
    ASSERT_NE(viewer, nullptr);
    QTextCursor cursor = viewer->Body()->textCursor();
    cursor.setPosition(0);
    cursor.setPosition(5, QTextCursor::KeepAnchor);
    viewer->Body()->setTextCursor(cursor);
    // Two fields now hold a selection at once, so only the focus can decide which of them is
    // copied.
    viewer->From()->setSelection(0, 3);

    viewer->From()->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), viewer->From());
    viewer->OnEditCopy();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("Ann"));

    viewer->Body()->setFocus();
    viewer->OnEditCopy();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("First"));

    viewer->To()->setFocus();
    viewer->To()->setSelection(4, 5);
    viewer->OnEditCopy();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("Jones"));
}

TEST_F(ViewerWndTest, EditCopyDoesNothingWhenTheFocusIsElsewhere) {
    CViewerWnd* viewer = Open(SampleMessage());
    ASSERT_NE(viewer, nullptr);
    viewer->From()->setSelection(0, 3);
    // A known text on the clipboard shows whether anything was copied, while the From field offers
    // a selection that could be taken by mistake.
    QApplication::clipboard()->setText(QStringLiteral("before"));

    m_area->setFocus();
    // Makes sure that the area itself has the focus and has not passed it on to the viewer inside
    // it.
    ASSERT_EQ(QApplication::focusWidget(), m_area.get());
    viewer->OnEditCopy();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("before"));
}

TEST_F(ViewerWndTest, CopyKeysInAFieldCopyItsSelection) {
    CViewerWnd* viewer = Open(SampleMessage());
    ASSERT_NE(viewer, nullptr);
    for (const QKeyCombination key : {QKeyCombination(Qt::ControlModifier, Qt::Key_C),
                                      QKeyCombination(Qt::ControlModifier, Qt::Key_Insert)}) {
        SCOPED_TRACE(QKeySequence(key).toString().toStdString());
        viewer->From()->setFocus();
        viewer->From()->setSelection(4, 5);
        QTest::keyClick(viewer->From(), key.key(), key.keyboardModifiers());
        EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("Smith"));

        viewer->Body()->setFocus();
        viewer->Body()->selectAll();
        QTest::keyClick(viewer->Body(), key.key(), key.keyboardModifiers());
        EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("First line\nSecond line\n"));
        // The second key combination starts from an empty clipboard.
        QApplication::clipboard()->clear();
    }
}

TEST_F(ViewerWndTest, TypingChangesOnlyWhatIsShown) {
    CViewerWnd* viewer = Open(SampleMessage());
    ASSERT_NE(viewer, nullptr);
    QFile file(QString::fromStdString(m_path));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();

    viewer->Body()->setFocus();
    viewer->Body()->moveCursor(QTextCursor::Start);
    QTest::keyClicks(viewer->Body(), QStringLiteral("typed "));
    // QTest sends the keys straight to the widget it is given, so this reaches the From field
    // although the body has the focus.
    QTest::keyClicks(viewer->From(), QStringLiteral("typed "));
    EXPECT_TRUE(viewer->Body()->toPlainText().startsWith(QStringLiteral("typed First")));

    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
    // The message in memory must be as untouched as the file. The string is built with the part's
    // length, so it does not rely on a terminating NUL.
    const CMessagePart& text = *viewer->Details().m_parts.front();
    EXPECT_EQ(std::string(text.m_pContent.get(), text.m_dwLength).substr(0, 5), "First");
    EXPECT_EQ(viewer->Header().m_strFromName, "Ann Smith");
}

TEST_F(ViewerWndTest, ClosingDeletesTheViewer) {
    QPointer<CViewerWnd> viewer = Open(SampleMessage());
    ASSERT_FALSE(viewer.isNull());
    viewer->close();
    // Deferred deletions normally wait for an event loop, and the test runs none at this point, so
    // they are sent by hand. The QPointer turns null once the viewer is really destroyed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(viewer.isNull());
    EXPECT_TRUE(m_area->subWindowList().isEmpty());
}

TEST_F(ViewerWndTest, ShowsAMessageOfSeveralMegabytesWhole) {
    std::vector<std::string> lines;
    std::size_t size = 0;
    while (size < 3 * 1024 * 1024) {
        lines.push_back("Line " + std::to_string(lines.size()) + " of a long message text.");
        size += lines.back().size() + 4;
    }
    storewriter::Message message = SampleMessage();
    message.parts.front().content = storewriter::BodyText(lines);
    CViewerWnd* viewer = Open(message);
    ASSERT_NE(viewer, nullptr);
    // The body takes such a text in pieces while the events run.
    ASSERT_TRUE(QTest::qWaitFor([viewer] { return viewer->Body()->HasWholeText(); }));
    // The last line ends in a break too, which leaves an empty block after it. That accounts for
    // the one more here and for the step back from the last block below.
    EXPECT_EQ(viewer->Body()->blockCount(), static_cast<int>(lines.size()) + 1);
    EXPECT_EQ(viewer->Body()->document()->lastBlock().previous().text().toStdString(),
              lines.back());
}

// A text that claims 2 GiB, most of it a hole, opens at once: its first
// 64 MiB, one line of them of 64 million NULs, and after it the notice of
// what is left out.
TEST_F(ViewerWndTest, ShowsAHugeTextInPartAndSaysHowMuchIsLeftOut) {
    // 2,147,483,648 bytes. Less the 67,108,864 shown, that leaves the 2,080,374,784 named in the
    // notice.
    constexpr std::uint64_t LENGTH = 2ULL << 30;
    const CTempDir dir;
    const std::string path = WriteSparseMessage(dir, "huge.plx", LENGTH, {{0, "Start@b\n"}});
    if (path.empty())
        GTEST_SKIP() << "the temporary directory keeps no sparse files";
    CViewerWnd* viewer = OpenViewer(*m_area, path, [](const QString& text) {
        ADD_FAILURE() << "unexpected message: " << text.toStdString();
    });
    ASSERT_NE(viewer, nullptr);
    Settle();
    QTest::keyClick(viewer->Body(), Qt::Key_End, Qt::ControlModifier); // puts the rest in
    ASSERT_TRUE(viewer->Body()->HasWholeText());
    const QTextDocument& shown = *viewer->Body()->document();
    EXPECT_EQ(shown.firstBlock().text(), QStringLiteral("Start"));
    EXPECT_EQ(shown.lastBlock().text(),
              QStringLiteral("[Only the first 64 MiB of this message's text are shown: "
                             "2,080,374,784 bytes more are left out.]"));
    EXPECT_EQ(shown.lastBlock().previous().text(), QString());
    // The opening bytes take 8 of the 67,108,864 shown, which leaves 67,108,856 NULs. In blocks of
    // 1,024 characters they fill 65,535 and leave 1,016 for the last one. An empty block and then
    // the notice follow it.
    EXPECT_EQ(shown.lastBlock().previous().previous().text(), QString(1016, QChar(0)))
        << "the NULs' last part";
}

} // namespace
