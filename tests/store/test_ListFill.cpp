#include "LineKinds.h"
#include "ListFill.h"
#include "ResourceIds.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

namespace {

class CRecordingSink final : public ILineSink {
public:
    void InsertTopLevelLine(const std::string& text, std::uint16_t iconId, bool isFolder,
                            std::uint16_t kind) override {
        m_lines.push_back(text);
        EXPECT_EQ(iconId, IDB_PERSON);
        EXPECT_TRUE(isFolder);
        EXPECT_EQ(kind, LINE_CORRESPONDENT);
    }
    std::vector<std::string> m_lines;
};

struct FillCase {
    const char* name;
    std::vector<CHeaderFields> messages;
    std::vector<std::string> lines;
};

TEST(ListFillTest, AddsOneLinePerCorrespondentInNameOrder) {
    const FillCase cases[] = {
        {"sender and first recipient", {{"Ann", {"Bob"}}}, {"Ann", "Bob"}},
        {"the sender is also the first recipient", {{"Ann", {"Ann"}}}, {"Ann"}},
        {"no recipients", {{"Ann", {}}}, {"Ann"}},
        {"only the first recipient counts", {{"Ann", {"Bob", "Carl"}}}, {"Ann", "Bob"}},
        {"names differing only in case", {{"ann", {"Ann"}}, {"ANN", {}}}, {"ann", "Ann", "ANN"}},
        {"an empty name", {{"", {"Bob"}}}, {"", "Bob"}},
        {"a name in many messages",
         {{"Zoe", {"Bob"}}, {"Bob", {"Zoe"}}, {"Bob", {}}, {"\xC9mile", {"Zoe"}}},
         {"Bob", "\xC9mile", "Zoe"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CEntryList entries;
        for (const auto& fields : c.messages)
            entries.push_back(MakeEntry(fields));
        CRecordingSink sink;
        CNoPump pump;
        FillMessageList(entries, sink, pump);
        EXPECT_EQ(sink.m_lines, c.lines);
    }
}

TEST(ListFillTest, AnEmptyListGivesNoLinesAndRunsNoPump) {
    CEntryList entries;
    CRecordingSink sink;
    CCountingPump pump;
    FillMessageList(entries, sink, pump);
    EXPECT_TRUE(sink.m_lines.empty());
    EXPECT_EQ(pump.m_nRuns, 0);
}

TEST(ListFillTest, PumpsWhileItWalksALongList) {
    CEntryList entries;
    for (int i = 0; i < 30; ++i)
        entries.push_back(MakeEntry({"Ann", {"Bob"}}));
    CRecordingSink sink;
    CCountingPump pump;
    FillMessageList(entries, sink, pump);
    EXPECT_EQ(sink.m_lines, (std::vector<std::string>{"Ann", "Bob"}));
    EXPECT_EQ(pump.m_nRuns, 3);
}

} // namespace
