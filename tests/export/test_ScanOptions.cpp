// SPDX-License-Identifier: GPL-3.0-or-later
#include "ScanOptions.h"

#include <gtest/gtest.h>

namespace {

// Checks how command line arguments and stored settings combine into the settings of a scan.
// Arguments go through ParseScanOptions, and what it returns goes with these stored values to
// MakeScanSettings. An option that is given replaces its stored value, and one left out lets the
// stored value stand. Arguments that cannot be parsed must end in a CUsageError whose text names
// the culprit.
const CStoredSettings STORED = {"CSERVE/", "CSERVE/FCABINET/", "CSERVE/ARCHIVE/", "1/1/90"};

TEST(ScanOptionsTest, TheStoredSettingsHoldWithoutOptions) {
    const CScanSettings settings = MakeScanSettings(STORED, ParseScanOptions({}));
    EXPECT_EQ(settings.m_strFileCabinetDir, "CSERVE/FCABINET/");
    EXPECT_EQ(settings.m_strArchiveDir, "CSERVE/ARCHIVE/");
    EXPECT_FALSE(settings.m_bIncludeArchives);
    EXPECT_EQ(settings.m_strEarliestDate, "1/1/90");
    EXPECT_EQ(settings.m_strSearch, "");
}

TEST(ScanOptionsTest, EachOptionOverridesItsSetting) {
    const CScanSettings settings =
        MakeScanSettings(STORED, ParseScanOptions({"--cabinet", "/mail/fc", "--archive", "/mail/ar",
                                                   "--include-archives", "--since", "12/31/99",
                                                   "--search", "café"}));
    EXPECT_EQ(settings.m_strFileCabinetDir, "/mail/fc");
    EXPECT_EQ(settings.m_strArchiveDir, "/mail/ar");
    EXPECT_TRUE(settings.m_bIncludeArchives);
    EXPECT_EQ(settings.m_strEarliestDate, "12/31/99");
    // The é of the argument is two bytes in UTF-8, C3 A9, and must arrive here as the single byte
    // E9.
    EXPECT_EQ(settings.m_strSearch, "caf\xE9") << "in the message files' character set";
}

TEST(ScanOptionsTest, RejectsWhatItDoesNotKnow) {
    const struct {
        std::vector<std::string> arguments;
        const char* message;
    } cases[] = {
        {{"--colour"}, "unknown option \"--colour\""},
        {{"--since"}, "the option --since needs a value"},
        {{"--include-archives", "--cabinet"}, "the option --cabinet needs a value"},
        {{"extra"}, "unknown option \"extra\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        try {
            (void)ParseScanOptions(c.arguments);
            // Reached only when nothing was thrown: a parse that succeeds is the failure here.
            ADD_FAILURE() << "accepted";
        } catch (const CUsageError& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
    }
}

} // namespace
