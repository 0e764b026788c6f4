// SPDX-License-Identifier: GPL-3.0-or-later
#include "BrowserFixture.h"
#include "BrowserTexts.h"
#include "BrowserWnd.h"
#include "FailingFileSystem.h"
#include "LineGlyphs.h"
#include "MessageListModel.h"
#include "MessageListView.h"
#include "ResourceIds.h"

#include <QPushButton>
#include <QtTest/QTest>
#include <filesystem>

// The browser's Mark/Clear, Delete and Archive buttons, clicked as the user
// clicks them, with the questions answered by the test.

namespace fs = std::filesystem;

namespace {

// Both paths are relative to the test's temporary directory, which Exists() puts in front.
// Archiving drops the basket.in level: the file goes from the basket straight into CSERVE/ARCHIVE/
// under the same name.
constexpr const char* MESSAGE = "CSERVE/FCABINET/basket.in/A.plx";
constexpr const char* ARCHIVED = "CSERVE/ARCHIVE/A.plx";

void Click(QPushButton* button) {
    QTest::mouseClick(button, Qt::LeftButton);
    Settle();
}

} // namespace

// Gives the tests a browser opened down to a single message line, with helpers that select by
// text, click and look at the results. A test calls OpenOnOneMessage() first, since Select(),
// MarkMessage() and MessageIcon() look for lines that exist only after the correspondent and the
// group have been opened.
class MarkDeleteArchiveTest : public BrowserFixture {
protected:
    // One message from Ann to Bob, its line shown.
    void OpenOnOneMessage() {
        WriteMessage(MESSAGE, "Hi", "Ann", "Bob", Day(1995, 8, 15));
        Start();
        OpenBrowser();
        DoubleClickLine("Ann");
        DoubleClickLine("Mail from Ann:");
    }
    // The text is turned into an index at the moment of use, because opening, closing or deleting
    // lines shifts the indices.
    void Select(const QString& text) const { Browser().List().SetCurSel(LineOf(text)); }
    void MarkMessage() const {
        Select("08/15/95 Hi");
        Click(Browser().MarkClearButton());
    }
    [[nodiscard]] std::uint16_t MessageIcon() const {
        // The last glyph of the line is the message's own icon, IDB_MESSAGE or IDB_MARKED, which
        // makes it the visible sign of the mark.
        return LineGlyphs(*Browser().List().GetItemData(LineOf("08/15/95 Hi"))).back();
    }
    [[nodiscard]] bool Exists(const char* relative) const {
        return fs::exists(fs::path(m_dir.path().toStdString()) / relative);
    }
    void ExpectQuestion(const CShownBox& box, const char* text) const {
        EXPECT_EQ(box.text, QString::fromLatin1(text));
        EXPECT_EQ(box.buttons, QMessageBox::Yes | QMessageBox::No);
        EXPECT_EQ(box.defaultButton, QMessageBox::Yes);
        EXPECT_EQ(box.icon, QMessageBox::Question);
    }
};

TEST_F(MarkDeleteArchiveTest, ButtonsWithNothingToActOnChangeNothingAndAskNothing) {
    OpenOnOneMessage();
    // Taken with everything open, so the comparison at the end would notice a line that closed as
    // well as one that vanished.
    const QStringList lines = LineTexts();
    // No line selected, then a correspondent line, then a group line.
    Browser().List().SetCurSel(-1);
    Click(Browser().MarkClearButton());
    for (const char* text : {"Ann", "Mail from Ann:"}) {
        Select(QString::fromLatin1(text));
        Click(Browser().MarkClearButton());
    }
    EXPECT_TRUE(Browser().Marked().empty());
    EXPECT_EQ(MessageIcon(), IDB_MESSAGE);

    // Nothing is marked at this point, so neither button may even ask its question.
    Click(Browser().DeleteButton());
    Click(Browser().ArchiveButton());
    EXPECT_TRUE(m_boxes.empty());
    EXPECT_EQ(LineTexts(), lines);
    EXPECT_TRUE(Exists(MESSAGE));
}

TEST_F(MarkDeleteArchiveTest, DeleteAsksFirstAndNoChangesNothing) {
    OpenOnOneMessage();
    MarkMessage();
    ASSERT_EQ(MessageIcon(), IDB_MARKED);
    const QStringList lines = LineTexts();

    // The first round answers No and must leave list, icon, mark and file alone. The second uses
    // the same mark without setting it again, which shows that the refusal really kept it.
    m_answer = QMessageBox::No;
    Click(Browser().DeleteButton());
    ASSERT_EQ(m_boxes.size(), 1U);
    ExpectQuestion(m_boxes[0], DELETE_QUESTION);
    EXPECT_EQ(LineTexts(), lines);
    EXPECT_EQ(MessageIcon(), IDB_MARKED);
    EXPECT_EQ(Browser().Marked().size(), 1U);
    EXPECT_TRUE(Exists(MESSAGE));

    m_answer = QMessageBox::Yes;
    Click(Browser().DeleteButton());
    EXPECT_EQ(m_boxes.size(), 2U);
    // The message was the only one, so its group and both correspondents, Ann and Bob, go with it
    // and the list ends up empty.
    EXPECT_TRUE(LineTexts().isEmpty());
    EXPECT_FALSE(Exists(MESSAGE));
    EXPECT_TRUE(Browser().Marked().empty());
}

TEST_F(MarkDeleteArchiveTest, ArchiveWithoutItsDirectoryFailsAndCanBeAskedAgain) {
    OpenOnOneMessage();
    MarkMessage();
    const QStringList lines = LineTexts();

    Click(Browser().ArchiveButton());
    // Two boxes: the question, then the warning. The ASSERT guards the indexed access that
    // follows.
    ASSERT_EQ(m_boxes.size(), 2U);
    ExpectQuestion(m_boxes[0], ARCHIVE_QUESTION);
    EXPECT_EQ(m_boxes[1].text.toStdString(),
              std::string(ARCHIVE_FAILED_FIRST_LINE) + "\n" + ARCHIVE_FAILED_CHECK +
                  "\n\nThe marked message could not be archived to \u2068CSERVE/ARCHIVE/\u2069: "
                  "No such file or directory (\u2068A.plx\u2069). It is still listed and marked.");
    EXPECT_EQ(m_boxes[1].buttons, QMessageBox::Ok);
    EXPECT_EQ(m_boxes[1].icon, QMessageBox::Warning);
    EXPECT_EQ(LineTexts(), lines);
    EXPECT_EQ(MessageIcon(), IDB_MARKED);
    EXPECT_TRUE(Exists(MESSAGE));

    // The cause mended, the same mark archives it.
    fs::create_directories(fs::path(m_dir.path().toStdString()) / "CSERVE/ARCHIVE");
    Click(Browser().ArchiveButton());
    // Only one box is added, the question; a second failure would have brought a fourth.
    EXPECT_EQ(m_boxes.size(), 3U);
    EXPECT_TRUE(LineTexts().isEmpty());
    EXPECT_FALSE(Exists(MESSAGE));
    EXPECT_TRUE(Exists(ARCHIVED));
}

TEST_F(MarkDeleteArchiveTest, AFileThatCannotBeDeletedIsReportedAndStaysListed) {
    OpenOnOneMessage();
    MarkMessage();
    const QStringList lines = LineTexts();
    CFailingFileSystem failing(EFsStep::Remove, 1);
    Frame().SetFileSystem(&failing);

    Click(Browser().DeleteButton());
    // The frame holds a pointer to a local object, so it is reset before the first ASSERT. A
    // failing ASSERT leaves the test at once and would otherwise leave the frame pointing at a
    // destroyed file system.
    Frame().SetFileSystem(nullptr);
    ASSERT_EQ(m_boxes.size(), 2U);
    EXPECT_EQ(m_boxes[1].text.toStdString(),
              "The marked message could not be deleted: Input/output error (\u2068A.plx\u2069 in "
              "\u2068CSERVE/FCABINET/basket.in/\u2069). It is still listed and marked.");
    EXPECT_EQ(m_boxes[1].icon, QMessageBox::Warning);
    EXPECT_EQ(LineTexts(), lines);
    EXPECT_EQ(MessageIcon(), IDB_MARKED);
    EXPECT_TRUE(Exists(MESSAGE));
}

TEST_F(MarkDeleteArchiveTest, AFileAnotherProgramRemovedIsDeletedWithoutABox) {
    OpenOnOneMessage();
    MarkMessage();
    // The file goes after its line was listed and marked, so the browser still believes it exists.
    // Since the wanted result is already there, the line is removed and no warning follows the
    // question.
    fs::remove(fs::path(m_dir.path().toStdString()) / MESSAGE);

    Click(Browser().DeleteButton());
    ASSERT_EQ(m_boxes.size(), 1U);
    ExpectQuestion(m_boxes[0], DELETE_QUESTION);
    EXPECT_TRUE(LineTexts().isEmpty());
    EXPECT_TRUE(Browser().Marked().empty());

    // Nothing is left to delete or to tell of.
    Click(Browser().DeleteButton());
    EXPECT_EQ(m_boxes.size(), 1U);
}
