// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Message.h"
#include "QStringPrinter.h"
#include "SampleMessage.h"

#include <QMdiArea>
#include <QTemporaryDir>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>

// A temporary directory for message files and an MDI area on screen, like
// the main frame's, for the viewers under test.
class ViewerFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes `message` as NAME.plx in the temporary directory; returns its path.
    [[nodiscard]] std::string Write(const std::string& name, const storewriter::Message& message);

    [[nodiscard]] std::string PathOf(const std::string& name) const;

    QTemporaryDir m_dir;
    std::unique_ptr<QMdiArea> m_area;
};

// Lets posted events run: layouts, resizes, paints.
void Settle();
