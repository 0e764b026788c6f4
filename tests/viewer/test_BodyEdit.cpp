// SPDX-License-Identifier: GPL-3.0-or-later
#include "BodyEdit.h"
#include "QStringPrinter.h"
#include "TextPieces.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>
#include <QWheelEvent>
#include <QtTest/QTest>
#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace {

// Exercises CBodyEdit as a user meets it: what it shows, how it wraps, and what typing, pasting
// and copying do. Each test has its own control in an active window, without which focus and keys
// would not behave as in use. Long texts go in through ShowText, which returns before all of the
// text is in; the tests then wait for HasWholeText or force it by input. LongText makes a text
// that is hard to cut into pieces, and DocumentPosition turns offsets in a given text into cursor
// positions in the document.
class BodyEditTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_body.resize(300, 200);
        m_body.show();
        m_body.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&m_body));
    }

    CBodyEdit m_body;
};

// A text of several pieces whose lines end in every kind of line break,
// with a CR LF across the end of the first piece's length.
std::u16string LongText() {
    std::u16string text;
    // Lines of 100 characters, stopped well short of the first piece's length, so that the resize
    // below lengthens the text and cuts nothing off.
    while (text.size() + 200 < CBodyEdit::FIRST_PIECE_LENGTH)
        text += std::u16string(99, u'x') + u'\n';
    // One less than the piece length puts the CR at the last index of the first piece and its LF
    // at the first index after it. A cut made there blindly would show one break as two.
    text.resize(CBodyEdit::FIRST_PIECE_LENGTH - 1, u'x');
    text += u"\r\n";
    const std::u16string breaks[] = {u"\r\n", u"\n", u"\r", u"\r\r\n", u"\n\r"};
    for (std::size_t line = 0; text.size() < 2 * CBodyEdit::PIECE_LENGTH; ++line)
        text += u"Line " + std::u16string(line % 70, u'w') + breaks[line % std::size(breaks)];
    return text;
}

QString ToQString(const std::u16string& text) {
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

// The document position of a character of the text as given, with its line
// breaks as line feeds: the blocks that continue a line stand for no
// character of it.
int DocumentPosition(const CBodyEdit& body, int offset) {
    // Counts the given text's characters before the current block. Say a line of 1,500 characters
    // stands in blocks of 1,024 and 476: offset 1,100 lies past the first block, own becomes 1,024
    // with nothing added for the break, and the second block starts at 1,025, which gives 1,101.
    // Offset 1,024 itself stays at the end of the first block.
    int own = 0;
    for (QTextBlock block = body.document()->firstBlock(); block.isValid(); block = block.next()) {
        const int length = block.length() - 1;
        if (offset <= own + length)
            return block.position() + offset - own;
        own += length +
               (block.next().isValid() && block.next().userState() != CBodyEdit::LINE_PART ? 1 : 0);
    }
    // An offset past the end gets the last position a cursor can take, before the document's
    // closing separator.
    return body.document()->characterCount() - 1;
}

TEST_F(BodyEditTest, ShowsOneLinePerCrLfPair) {
    m_body.setPlainText(QStringLiteral("one\r\ntwo\r\n\r\nfour"));
    EXPECT_EQ(m_body.blockCount(), 4);
    EXPECT_EQ(m_body.document()->findBlockByNumber(1).text(), QStringLiteral("two"));
    EXPECT_EQ(m_body.document()->findBlockByNumber(2).text(), QString());
}

TEST_F(BodyEditTest, WrapsLongLinesAtItsWidthWithoutAHorizontalScrollBar) {
    QString line;
    for (int word = 0; word < 60; ++word)
        line += QStringLiteral("word ");
    line += QString(400, QLatin1Char('x')); // one word wider than the control
    m_body.setPlainText(line);
    QCoreApplication::processEvents();

    const QTextBlock block = m_body.document()->firstBlock();
    ASSERT_NE(block.layout(), nullptr);
    EXPECT_GT(block.layout()->lineCount(), 5);
    EXPECT_FALSE(m_body.horizontalScrollBar()->isVisible());
    EXPECT_EQ(m_body.horizontalScrollBar()->maximum(), 0);
    EXPECT_TRUE(m_body.verticalScrollBar()->isVisible());
}

TEST_F(BodyEditTest, HasAVerticalScrollBarEvenForAShortText) {
    m_body.setPlainText(QStringLiteral("short"));
    QCoreApplication::processEvents();
    EXPECT_TRUE(m_body.verticalScrollBar()->isVisible());
}

TEST_F(BodyEditTest, HoldsATextOfSeveralMegabytesWhole) {
    QString text;
    const QString line =
        QStringLiteral("A line of a long message, number %1, with some words.\r\n");
    // Each line carries the offset at which it starts, so a lost, doubled or misplaced stretch
    // shows up in the comparison.
    while (text.size() < 6 * 1024 * 1024)
        text += line.arg(text.size());
    m_body.setPlainText(text);

    QString expected = text;
    expected.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    EXPECT_EQ(m_body.toPlainText(), expected);

    // The end of the text can be reached and shown.
    m_body.moveCursor(QTextCursor::End);
    m_body.verticalScrollBar()->setValue(m_body.verticalScrollBar()->maximum());
    // The text ends in a line break, so the cursor stands in an empty block after the last line.
    EXPECT_EQ(m_body.textCursor().block().text(), QString());
    EXPECT_TRUE(m_body.textCursor().block().previous().text().startsWith(QStringLiteral("A line")));
}

TEST_F(BodyEditTest, TypingChangesTheTextShown) {
    m_body.setPlainText(QStringLiteral("Hello"));
    m_body.setFocus();
    m_body.moveCursor(QTextCursor::End);
    QTest::keyClicks(&m_body, QStringLiteral(" world"));
    QTest::keyClick(&m_body, Qt::Key_Return);
    QTest::keyClicks(&m_body, QStringLiteral("next"));
    EXPECT_EQ(m_body.toPlainText(), QStringLiteral("Hello world\nnext"));
}

TEST_F(BodyEditTest, TakesOnlyPlainTextFromThePasteBuffer) {
    auto* data = new QMimeData;
    // Both formats hold the same characters, markup included. A rich paste would leave "bold" in
    // heavy type, a plain one the tags themselves. The clipboard takes ownership of the data
    // object.
    data->setHtml(QStringLiteral("<b>bold</b>"));
    data->setText(QStringLiteral("<b>bold</b>"));
    QApplication::clipboard()->setMimeData(data);
    m_body.setPlainText(QString());
    m_body.setFocus();
    m_body.paste();
    EXPECT_EQ(m_body.toPlainText(), QStringLiteral("<b>bold</b>"));
    EXPECT_EQ(m_body.document()->firstBlock().charFormat().fontWeight(), m_body.font().weight());
}

TEST_F(BodyEditTest, ShowsALongTextInPiecesAsSetPlainTextShowsItWhole) {
    const std::u16string text = LongText();
    CBodyEdit whole;
    whole.setPlainText(ToQString(text));
    m_body.ShowText(text);
    EXPECT_FALSE(m_body.HasWholeText());
    ASSERT_TRUE(QTest::qWaitFor([this] { return m_body.HasWholeText(); }));

    const QTextDocument& shown = *m_body.document();
    // Equal block counts must be certain before the walk below, which tests only a for its end and
    // moves b along with it.
    ASSERT_EQ(shown.blockCount(), whole.document()->blockCount());
    for (QTextBlock a = shown.firstBlock(), b = whole.document()->firstBlock(); a.isValid();
         a = a.next(), b = b.next()) {
        ASSERT_EQ(a.text(), b.text()) << a.blockNumber();
        ASSERT_EQ(a.charFormat(), b.charFormat()) << a.blockNumber();
    }
    EXPECT_EQ(m_body.toPlainText(), whole.toPlainText());
    // The pieces went in as the text did: not to be undone, not a change.
    EXPECT_EQ(shown.isUndoAvailable(), whole.document()->isUndoAvailable());
    EXPECT_EQ(shown.isModified(), whole.document()->isModified());
    EXPECT_EQ(m_body.textCursor().position(), 0);
}

TEST_F(BodyEditTest, InputBeforeTheWholeTextIsInPutsTheRestInFirst) {
    const struct {
        const char* name;
        std::function<void(CBodyEdit&)> act;
    } inputs[] = {
        {"Ctrl+End",
         [](CBodyEdit& body) { QTest::keyClick(&body, Qt::Key_End, Qt::ControlModifier); }},
        {"a click in the text",
         [](CBodyEdit& body) { QTest::mouseClick(body.viewport(), Qt::LeftButton); }},
        {"a click on the scroll bar",
         [](CBodyEdit& body) {
             QScrollBar* bar = body.verticalScrollBar();
             QTest::mouseClick(bar, Qt::LeftButton, {},
                               QPoint(bar->width() / 2, bar->height() - 30));
         }},
        {"the wheel",
         [](CBodyEdit& body) {
             const QPointF at(10, 10);
             // An angle of -120 is one notch of a common mouse wheel, turned to scroll down.
             QWheelEvent wheel(at, body.viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120),
                               Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
             QApplication::sendEvent(body.viewport(), &wheel);
         }},
    };
    const std::u16string text = LongText();
    const int blocks = [&] {
        CBodyEdit whole;
        whole.setPlainText(ToQString(text));
        return whole.blockCount();
    }();
    for (const auto& input : inputs) {
        SCOPED_TRACE(input.name);
        // Starts the text over for each input, as the input before has left the whole of it in the
        // control.
        m_body.ShowText(text);
        m_body.setFocus();
        ASSERT_FALSE(m_body.HasWholeText());
        input.act(m_body);
        // There is no wait before this check: the rest of the text must be in by the time the
        // input has been handled.
        EXPECT_TRUE(m_body.HasWholeText());
        EXPECT_EQ(m_body.blockCount(), blocks);
    }
    // What the keys then select and copy is the whole text.
    QTest::keyClick(&m_body, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&m_body, Qt::Key_C, Qt::ControlModifier);
    QString expected = ToQString(text);
    // The pairs must go first, or each CR LF would become two line feeds. The break CR CR LF turns
    // into CR LF here and into two line feeds in the next step, which makes two breaks of it.
    expected.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    expected.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    EXPECT_EQ(QApplication::clipboard()->text(), expected);
}

// A line of many thousand characters stands as blocks of bounded length, so
// that laying it out costs little; what is copied of it, across the parts'
// breaks or within a part, is the text as it was given.
TEST_F(BodyEditTest, ALongLineStandsInBoundedBlocksAndIsCopiedAsItIs) {
    std::u16string words;
    for (int i = 0; words.size() < 5000; ++i)
        words += u"word" + std::u16string(static_cast<std::size_t>(i % 9), u'o') + u' ';
    std::u16string unbroken;
    // Each round adds three UTF-16 units, an x and a surrogate pair, and the line has no space at
    // which it could be divided.
    while (unbroken.size() < 3000)
        unbroken += u"x\U0001F600";
    const std::u16string text = u"Short\r\n" + words + u"\r\n" + unbroken + u"\r\nEnd";
    m_body.ShowText(text);
    ASSERT_TRUE(QTest::qWaitFor([this] { return m_body.HasWholeText(); }));
    // The least number of blocks: one for "Short", five for over 5,000 units of words, three for
    // the 3,000 of the unbroken line and one for "End".
    EXPECT_GE(m_body.blockCount(), 1 + 5 + 3 + 1) << "parts of at most 1,024 characters";
    for (QTextBlock block = m_body.document()->firstBlock(); block.isValid(); block = block.next())
        EXPECT_LE(static_cast<std::size_t>(block.length() - 1), CTextPieces::LONGEST_LINE);

    QString own = ToQString(text);
    own.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    const struct {
        const char* name;
        int from;
        int length;
    } selections[] = {
        {"all", 0, static_cast<int>(own.size())},
        {"across the parts of a line", 1500, 4000},
        {"across the text's own breaks", 3, static_cast<int>(words.size()) + 20},
        {"within a part", 100, 200},
        {"the unbroken line of pairs", static_cast<int>(words.size()) + 7, 2500},
    };
    // The offsets count in own, where "Short" and its break take 0 to 5 and the words start at 6.
    // One more break follows them, so the unbroken line starts at words.size() + 7. Its 2,500
    // units are 833 groups of three and one x, so the selection ends between characters, not
    // inside a pair.
    for (const auto& s : selections) {
        SCOPED_TRACE(s.name);
        // Positions in the document: each part's break stands for one more.
        QTextCursor cursor(m_body.document());
        cursor.setPosition(DocumentPosition(m_body, s.from));
        cursor.setPosition(DocumentPosition(m_body, s.from + s.length), QTextCursor::KeepAnchor);
        m_body.setTextCursor(cursor);
        m_body.copy();
        EXPECT_EQ(QApplication::clipboard()->text(), own.mid(s.from, s.length));
    }
}

} // namespace
