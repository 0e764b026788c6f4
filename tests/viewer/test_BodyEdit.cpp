// SPDX-License-Identifier: GPL-3.0-or-later
#include "BodyEdit.h"
#include "QStringPrinter.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace {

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
    while (text.size() < 6 * 1024 * 1024)
        text += line.arg(text.size());
    m_body.setPlainText(text);

    QString expected = text;
    expected.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    EXPECT_EQ(m_body.toPlainText(), expected);

    // The end of the text can be reached and shown.
    m_body.moveCursor(QTextCursor::End);
    m_body.verticalScrollBar()->setValue(m_body.verticalScrollBar()->maximum());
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
    data->setHtml(QStringLiteral("<b>bold</b>"));
    data->setText(QStringLiteral("<b>bold</b>"));
    QApplication::clipboard()->setMimeData(data);
    m_body.setPlainText(QString());
    m_body.setFocus();
    m_body.paste();
    EXPECT_EQ(m_body.toPlainText(), QStringLiteral("<b>bold</b>"));
    EXPECT_EQ(m_body.document()->firstBlock().charFormat().fontWeight(), m_body.font().weight());
}

} // namespace
