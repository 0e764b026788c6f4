// SPDX-License-Identifier: GPL-3.0-or-later
#include "ViewerFixture.h"

#include "MessageFileWriter.h"

#include <QApplication>
#include <QtTest/QTest>

// Gives each viewer test a shown, active QMdiArea, so that keyboard focus works in it, and
// destroys the area before the temporary directory goes.
void ViewerFixture::SetUp() {
    ASSERT_TRUE(m_dir.isValid());
    m_area = std::make_unique<QMdiArea>();
    m_area->resize(800, 600);
    m_area->show();
    m_area->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_area.get()));
}

void ViewerFixture::TearDown() {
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

void Settle() {
    // Handling one event can post another, such as a paint after a layout. Three rounds are a
    // fixed bound, not a wait until nothing is left.
    for (int round = 0; round < 3; ++round) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}
