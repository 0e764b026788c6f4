// SPDX-License-Identifier: GPL-3.0-or-later
#include "BodyEdit.h"
#include "OpenViewer.h"
#include "ViewerFixture.h"
#include "ViewerWnd.h"

#include <QFile>
#include <QStringList>
#include <filesystem>

namespace {

// Opens message files through OpenViewer in the fixture's MDI area and checks both outcomes: a new
// active child window, or a null result with one message and no window. Open passes a callback
// that gathers the messages in m_messages, then lets the events run so that activation and
// geometry have settled before a test looks at them. Files come from Write, or from PathOf alone
// when nothing valid should be there.
class OpenViewerTest : public ViewerFixture {
protected:
    CViewerWnd* Open(const std::string& path) {
        CViewerWnd* viewer =
            OpenViewer(*m_area, path, [this](const QString& text) { m_messages << text; });
        Settle();
        return viewer;
    }

    QStringList m_messages;
};

TEST_F(OpenViewerTest, OpensTheMessageAsTheActiveChild) {
    CViewerWnd* viewer = Open(Write("m", SampleMessage()));
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(m_messages.isEmpty());
    EXPECT_TRUE(viewer->isVisible());
    EXPECT_FALSE(viewer->isMaximized());
    EXPECT_EQ(m_area->activeSubWindow(), viewer);
    // The subject stands between the Unicode characters that isolate its text direction from the
    // prefix.
    EXPECT_EQ(viewer->windowTitle(), QStringLiteral("EMail Viewer - \u2068Minutes\u2069"));
}

TEST_F(OpenViewerTest, TheSameMessageOpensTwice) {
    const std::string path = Write("m", SampleMessage());
    CViewerWnd* first = Open(path);
    CViewerWnd* second = Open(path);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // Opening a path again must make a second window, not bring the first to the front.
    EXPECT_NE(first, second);
    EXPECT_EQ(m_area->subWindowList().size(), 2);
    EXPECT_EQ(first->Body()->toPlainText(), second->Body()->toPlainText());
    EXPECT_EQ(m_area->activeSubWindow(), second);
}

TEST_F(OpenViewerTest, OpensMaximisedWhenTheActiveChildIsMaximised) {
    // The area would maximise a newly activated child by itself; without
    // that, the viewer's own rule is what is checked.
    m_area->setOption(QMdiArea::DontMaximizeSubWindowOnActivation);
    const std::string path = Write("m", SampleMessage());
    CViewerWnd* first = Open(path);
    ASSERT_NE(first, nullptr);
    first->showMaximized();
    // The maximised state has to be settled before the next viewer opens, since that state decides
    // how it opens.
    Settle();

    CViewerWnd* second = Open(path);
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->isMaximized());
    EXPECT_EQ(m_area->activeSubWindow(), second);
}

TEST_F(OpenViewerTest, OpensNormalWhenTheActiveChildIsNotMaximised) {
    const std::string path = Write("m", SampleMessage());
    ASSERT_NE(Open(path), nullptr);
    CViewerWnd* second = Open(path);
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(second->isMaximized());
}

TEST_F(OpenViewerTest, OpensWhollyInsideTheAreaBesideAnotherChild) {
    // This child covers 500 by 400 of the 800 by 600 area, so a viewer placed beside it without
    // care could reach over the edge.
    auto* other = m_area->addSubWindow(new QWidget);
    other->setGeometry(0, 0, 500, 400);
    other->show();
    Settle();

    CViewerWnd* viewer = Open(Write("m", SampleMessage()));

    ASSERT_NE(viewer, nullptr);
    // A child's geometry is relative to the viewport, so the rectangle to stay within starts at
    // (0, 0).
    EXPECT_TRUE(QRect(QPoint(0, 0), m_area->viewport()->size()).contains(viewer->geometry()))
        << viewer->geometry().x() << "," << viewer->geometry().y();
}

TEST_F(OpenViewerTest, AMissingFileGivesOneMessageAndNoWindow) {
    // PathOf only builds the name; no file is written.
    const std::string path = PathOf("missing");
    EXPECT_EQ(Open(path), nullptr);
    ASSERT_EQ(m_messages.size(), 1);
    EXPECT_TRUE(m_messages.front().contains(QString::fromStdString(path)));
    EXPECT_TRUE(m_messages.front().contains(QStringLiteral("cannot be opened")));
    EXPECT_TRUE(m_area->subWindowList().isEmpty());
}

TEST_F(OpenViewerTest, AFileRemovedAfterItWasListedGivesOneMessageAndNoWindow) {
    const std::string path = Write("gone", SampleMessage());
    std::filesystem::remove(path);
    EXPECT_EQ(Open(path), nullptr);
    ASSERT_EQ(m_messages.size(), 1);
    EXPECT_TRUE(m_messages.front().contains(QString::fromStdString(path)));
    EXPECT_TRUE(m_area->subWindowList().isEmpty());
}

TEST_F(OpenViewerTest, ADamagedFileGivesOneMessageAndNoWindow) {
    struct Damaged {
        const char* name;
        storewriter::Message message;
    };
    // Each damaged message differs from the sample in one respect, so a failure points to one
    // check in the reader.
    storewriter::Message cut = SampleMessage();
    cut.damage.cutAt = 40; // inside the details block
    storewriter::Message longText = SampleMessage();
    longText.parts.front().declaredLength = 0xFFFFFFFF; // more content than the file holds
    storewriter::Message header = SampleMessage();
    // Gives the header a stated length of 65535 bytes, far more than this short message has.
    header.damage.headerLength = storewriter::LengthLie::Exactly(0xFFFF);

    for (const Damaged& damaged :
         {Damaged{"cut", cut}, Damaged{"content", longText}, Damaged{"header", header}}) {
        SCOPED_TRACE(damaged.name);
        // The list is shared by the three cases, so without this the second would find two
        // messages.
        m_messages.clear();
        const std::string path = Write(damaged.name, damaged.message);
        EXPECT_EQ(Open(path), nullptr);
        ASSERT_EQ(m_messages.size(), 1);
        EXPECT_TRUE(m_messages.front().contains(QString::fromStdString(path)));
        // The reading fails in a different place in each case, yet none may leave a half-built
        // window behind.
        EXPECT_TRUE(m_area->subWindowList().isEmpty());
    }
}

TEST_F(OpenViewerTest, AFileThatIsADirectoryGivesOneMessage) {
    const std::string path = PathOf("folder");
    // The path exists and has the usual extension, so a check for existence alone would let it
    // through.
    std::filesystem::create_directory(path);
    EXPECT_EQ(Open(path), nullptr);
    ASSERT_EQ(m_messages.size(), 1);
    EXPECT_TRUE(m_messages.front().contains(QString::fromStdString(path)));
}

TEST_F(OpenViewerTest, TheMessageNamesAPathOfAnyBytes) {
    // These two bytes are é in UTF-8. The file does not exist, so the path comes back in the error
    // message, where it must be decoded as one character.
    const std::string path = PathOf("caf\xC3\xA9");
    EXPECT_EQ(Open(path), nullptr);
    ASSERT_EQ(m_messages.size(), 1);
    EXPECT_TRUE(m_messages.front().contains(QStringLiteral("café.plx")));
}

} // namespace
