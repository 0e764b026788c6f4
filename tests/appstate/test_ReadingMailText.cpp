// SPDX-License-Identifier: GPL-3.0-or-later
#include "ReadingMailText.h"
#include "Scan.h"
#include "StoreWriter.h"
#include "TestFiles.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace sw = storewriter;

namespace {

// The status bar's texts as the scan's pump would show them after each of
// its calls, and how often it was told a total.
class CRecordingPump final : public IPump {
public:
    void PumpMessages() override {}
    void ScanProgress(std::size_t done) override {
        m_nDone = done;
        m_texts.push_back(ReadingMailText(m_nDone, m_total));
    }
    void ScanListed(std::size_t total) override {
        m_total = total;
        ++m_nListedCalls;
    }

    std::vector<std::string> m_texts;
    int m_nListedCalls = 0;

private:
    std::size_t m_nDone = 0;
    std::optional<std::size_t> m_total;
};

TEST(ReadingMailTextTest, SaysNoTotalUntilTheListingEndsAndThenOneThatNeverChanges) {
    // The In-Basket is listed in two pieces (more names than a piece
    // holds), then come the Out-Basket and two cabinet folders.
    CTempDir dir;
    const sw::Message message =
        sw::MakeMessage("Note", {"Ann Baker", "70000,101"}, {"Bob", "71111,111"},
                        sw::Stamp::At(1995, 1, 2), sw::BodyTextFromUtf8({"Hello"}));
    const auto write = [&](const std::string& folder, int count) {
        for (int i = 0; i < count; ++i)
            sw::WriteMessageFile(dir.Path() / folder / (std::to_string(i) + ".plx"), message);
    };
    write("basket.in", 1100);
    write("basket.out", 3);
    write("cabinet/A", 40);
    write("cabinet/B", 5);
    const std::size_t files = 1100 + 3 + 40 + 5;
    for (const unsigned threads : {1u, 4u}) {
        SCOPED_TRACE(threads);
        CScanSettings settings;
        settings.m_strFileCabinetDir = dir.Path().string();
        settings.m_nThreads = threads;
        CEntryList entries;
        CRecordingPump pump;
        const CScanReport report = ScanMailStore(settings, entries, pump);
        ASSERT_EQ(report.m_nMessageFiles, files);
        EXPECT_EQ(pump.m_nListedCalls, 1);
        ASSERT_EQ(pump.m_texts.size(), files);
        bool totalSeen = false;
        for (std::size_t i = 0; i < files; ++i) {
            const std::string& text = pump.m_texts[i];
            const bool hasTotal = text.find(" of ") != std::string::npos;
            EXPECT_TRUE(!totalSeen || hasTotal) << "a total, once told, stays: " << text;
            totalSeen = totalSeen || hasTotal;
            const std::string expected =
                hasTotal ? ReadingMailText(i + 1, files) : ReadingMailText(i + 1, std::nullopt);
            EXPECT_EQ(text, expected) << "the total is the final one";
        }
        // The last folder's files are read once everything is listed.
        EXPECT_EQ(pump.m_texts.back(), "Reading mail: 1,148 of 1,148 files");
        // On one thread the first file is read while the store is still
        // being listed; ahead on a thread of its own, the listing may be over.
        if (threads == 1) {
            EXPECT_EQ(pump.m_texts.front(), "Reading mail: 1 file");
        }
    }
}

} // namespace
