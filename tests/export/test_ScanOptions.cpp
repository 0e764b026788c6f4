#include "ScanOptions.h"

#include <gtest/gtest.h>

namespace {

const CStoredSettings STORED = {"CSERVE/", "CSERVE/FCABINET/", "CSERVE/ARCHIVE/", "1/1/90"};

TEST(ScanOptionsTest, TheStoredSettingsHoldWithoutOptions) {
    const CScanSettings settings = MakeScanSettings(STORED, ParseScanOptions({}));
    EXPECT_EQ(settings.fileCabinetDir, "CSERVE/FCABINET/");
    EXPECT_EQ(settings.archiveDir, "CSERVE/ARCHIVE/");
    EXPECT_FALSE(settings.includeArchives);
    EXPECT_EQ(settings.earliestDate, "1/1/90");
    EXPECT_EQ(settings.search, "");
}

TEST(ScanOptionsTest, EachOptionOverridesItsSetting) {
    const CScanSettings settings =
        MakeScanSettings(STORED, ParseScanOptions({"--cabinet", "/mail/fc", "--archive", "/mail/ar",
                                                   "--include-archives", "--since", "12/31/99",
                                                   "--search", "café"}));
    EXPECT_EQ(settings.fileCabinetDir, "/mail/fc");
    EXPECT_EQ(settings.archiveDir, "/mail/ar");
    EXPECT_TRUE(settings.includeArchives);
    EXPECT_EQ(settings.earliestDate, "12/31/99");
    EXPECT_EQ(settings.search, "caf\xE9") << "in the message files' character set";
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
            ADD_FAILURE() << "accepted";
        } catch (const CUsageError& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
    }
}

} // namespace
