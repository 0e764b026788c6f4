// SPDX-License-Identifier: GPL-3.0-or-later
#include "ViewerFixture.h"

#include "BodyText.h"
#include "MessageFileWriter.h"

#include <QApplication>
#include <QtTest/QTest>

// Prepares and clears the surroundings of each viewer test: an active 800 by 600 MDI area and a
// directory for message files. A fatal failure here skips the test's body, so tests may rely on an
// area that can hold the focus.
void ViewerFixture::SetUp() {
    ASSERT_TRUE(m_dir.isValid());
    m_area = std::make_unique<QMdiArea>();
    m_area->resize(800, 600);
    m_area->show();
    m_area->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_area.get()));
}

void ViewerFixture::TearDown() {
    // The area goes first, with the child windows it owns; events still waiting then run without
    // it.
    m_area.reset();
    Settle();
}

std::string ViewerFixture::PathOf(const std::string& name) const {
    return (std::filesystem::path(m_dir.path().toStdString()) / (name + ".plx")).string();
}

std::string ViewerFixture::Write(const std::string& name, const storewriter::Message& message) {
    const std::string path = PathOf(name);
    storewriter::WriteMessageFile(path, message);
    return path;
}

storewriter::Message SampleMessage() {
    storewriter::Message message =
        storewriter::MakeMessage("Minutes", {"Ann Smith", "70000,100"}, {"Bob Jones", "70000,200"},
                                 storewriter::Stamp::At(1995, 8, 15, 14, 30),
                                 storewriter::BodyText({"First line", "Second line"}));
    message.messageId = "ABC123";
    return message;
}

void Settle() {
    // Handling one event can post another, as a layout posts a resize, so one round may not be
    // enough.
    for (int round = 0; round < 3; ++round) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}
