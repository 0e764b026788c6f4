// SPDX-License-Identifier: GPL-3.0-or-later
#include "ScanThreads.h"

#include <gtest/gtest.h>

namespace {

// The whole text must be digits giving 1 to 256: "0008" passes as 8, while a sign, a leading
// space, a trailing letter or a number too big for unsigned gives no value, not a clamped or
// partial one.
TEST(ScanThreadsTest, TheVariableIsTakenOnlyAsANumberOfThreads) {
    const struct {
        const char* text;
        std::optional<unsigned> threads;
    } cases[] = {
        {"1", 1u},
        {"12", 12u},
        {"256", 256u},
        {"0008", 8u},
        {"0", std::nullopt},
        {"-4", std::nullopt},
        {"", std::nullopt},
        {"four", std::nullopt},
        {"4x", std::nullopt},
        {" 4", std::nullopt},
        {"+4", std::nullopt},
        {"257", std::nullopt},
        {"99999999999999999999999", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseScanThreads(c.text), c.threads);
    }
}

// One thread for each full FILES_PER_SCAN_THREAD files, capped at half the hardware threads
// rounded up, and raised to 1 when either comes to 0. Seven batches and 5 files give 7 on 15
// hardware threads, under the cap of 8.
TEST(ScanThreadsTest, ThePoolGrowsWithTheFilesListedUpToHalfTheHardware) {
    const struct {
        std::size_t listed;
        unsigned hardware;
        unsigned threads;
    } cases[] = {
        {0, 15, 1},
        {FILES_PER_SCAN_THREAD * 2 - 1, 15, 1},
        {FILES_PER_SCAN_THREAD * 2, 15, 2},
        {FILES_PER_SCAN_THREAD * 7 + 5, 15, 7},
        {100000, 15, 8}, // half the hardware threads, rounded up
        {100000, 16, 8},
        {100000, 4, 2},
        {100000, 2, 1},
        {100000, 1, 1},
        {100000, 0, 1}, // the hardware unknown
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.listed) + " files on " + std::to_string(c.hardware));
        EXPECT_EQ(ScanThreadsFor(c.listed, c.hardware), c.threads);
    }
}

} // namespace
