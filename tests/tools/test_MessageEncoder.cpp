// SPDX-License-Identifier: GPL-3.0-or-later
#include "StoreWriter.h"

#include <gtest/gtest.h>

using namespace storewriter;

namespace {

using Bytes = std::vector<std::uint8_t>;

// The smallest complete message: empty leading block, a header of only its
// five fixed fields, a details block without its optional groups, and one
// text part holding "Hello". Written out by hand, byte by byte.
const Bytes kSmallestMessage = {
    0x51, 0x56, 0x52, 0x4E, 0x00, 0x01, 0x02, // seven bytes nobody examines
    0x00, 0x00,                               // L1 = 0
    0x14, 0x00,                               // L2 = 20
    0x00, 0x1E, 0x0E, 0x0F, 0x08, 0x19,       // 14:30 on 15 August 1995
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00,       // second stamp
    0x02, 0x48, 0x69,                         // subject "Hi"
    0x03, 0x41, 0x6E, 0x6E,                   // sender's name "Ann"
    0x00,                                     // empty sender's address
    0x24, 0x00,                               // L3 = 36
    0x00, 0x00, 0x00, 0x00,                   // first byte, a = 0, b = 0, empty id
    0x00, 0x00, 0x00, 0x00,                   // first long
    0x00,                                     // second byte
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00,       // third stamp
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00,       // fourth stamp
    0x00,                                     // empty extra text
    0x01,                                     // one part
    0x00, 0x05, 0x00, 0x00, 0x00, 0x00, 0x00, // lead, length 5, two empty texts
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00,       // type 0, long, empty third text
    0x48, 0x65, 0x6C, 0x6C, 0x6F,             // content "Hello"
};

std::uint16_t WordAt(const Bytes& b, std::size_t at) {
    return static_cast<std::uint16_t>(b.at(at) | (b.at(at + 1) << 8));
}

TEST(MessageEncoderTest, SmallestMessageMatchesItsBytes) {
    ASSERT_EQ(kSmallestMessage.size(), 74u);
    EXPECT_EQ(EncodeMessage(ExampleMessage()), kSmallestMessage);
}

TEST(MessageEncoderTest, EachOptionalGroupLengthensItsBlockByItsFields) {
    // Block lengths with no optional group: header 20, details 36.
    struct Case {
        int group;
        std::size_t headerExtra;
        std::size_t detailsExtra;
    };
    const Case cases[] = {
        {6, 1, 0},  // recipient count byte, no entries
        {7, 2, 0},  // extra word
        {8, 2, 0},  // second address count word
        {11, 0, 1}, // third byte
        {12, 0, 2}, // third list count word
        {13, 0, 2}, // fourth list count word
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("group " + std::to_string(c.group));
        Message m = ExampleMessage();
        m.groups.Set(c.group, true);
        const Bytes b = EncodeMessage(m);
        EXPECT_EQ(b.size(), 74u + c.headerExtra + c.detailsExtra);
        EXPECT_EQ(WordAt(b, 9), 20u + c.headerExtra);
        EXPECT_EQ(WordAt(b, 31 + c.headerExtra), 36u + c.detailsExtra);
    }
}

TEST(MessageEncoderTest, AllGroupsPresentByDefault) {
    Message m = ExampleMessage();
    m.groups = OptionalGroups{};
    m.recipients.push_back({"Bo", "7", 0x01020304});
    m.headerWord = 0xBEEF;
    const Bytes b = EncodeMessage(m);
    // Header: 20 fixed, count 1, entry (3 + 2 + 4), word 2, count word 2.
    EXPECT_EQ(WordAt(b, 9), 20u + 1 + 9 + 2 + 2);
    const Bytes group6 = {0x01, 0x02, 'B', 'o', 0x01, '7', 0x04, 0x03, 0x02, 0x01};
    EXPECT_EQ(Bytes(b.begin() + 31, b.begin() + 41), group6);
    EXPECT_EQ(WordAt(b, 41), 0xBEEF);
    EXPECT_EQ(WordAt(b, 43), 0u);
    // Details: 36 fixed, byte, two count words.
    EXPECT_EQ(WordAt(b, 45), 36u + 1 + 2 + 2);
}

TEST(MessageEncoderTest, TextsAreWrittenAsWindows1252) {
    Message m = ExampleMessage();
    m.subject = "Grüße – €";
    const Bytes b = EncodeMessage(m);
    const Bytes subject = {0x09, 'G', 'r', 0xFC, 0xDF, 'e', ' ', 0x96, ' ', 0x80};
    EXPECT_EQ(Bytes(b.begin() + 23, b.begin() + 33), subject);
}

TEST(MessageEncoderTest, OnlyPartsOfTypeZeroAndFiveStoreContent) {
    Message m = ExampleMessage();
    Part attachment;
    attachment.type = 1;
    attachment.declaredLength = 300;
    Part other;
    other.type = 5;
    other.content = "Bye";
    m.parts = {attachment, m.parts[0], other};
    const Bytes b = EncodeMessage(m);
    const std::string tail(b.end() - 8, b.end());
    EXPECT_EQ(tail, "HelloBye");
    // Details grow by two descriptors of 13 bytes each.
    EXPECT_EQ(WordAt(b, 31), 36u + 26);

    m.parts[0].content = "x";
    EXPECT_THROW((void)EncodeMessage(m), StoreWriterError);
}

TEST(MessageEncoderTest, DamageOptionsProduceWhatTheySay) {
    {
        Message m = ExampleMessage();
        m.damage.cutAt = 40;
        const Bytes b = EncodeMessage(m);
        EXPECT_EQ(b, Bytes(kSmallestMessage.begin(), kSmallestMessage.begin() + 40));
    }
    {
        Message m = ExampleMessage();
        m.parts[0].declaredLength = 0xFFFFFFFF;
        const Bytes b = EncodeMessage(m);
        EXPECT_EQ(b.size(), 74u);
        EXPECT_EQ(Bytes(b.begin() + 57, b.begin() + 61), (Bytes{0xFF, 0xFF, 0xFF, 0xFF}));
        EXPECT_EQ(Bytes(b.end() - 5, b.end()), (Bytes{'H', 'e', 'l', 'l', 'o'}));
    }
    {
        Message m = ExampleMessage();
        m.subject = Text("Hi").WithDeclaredLength(200);
        const Bytes b = EncodeMessage(m);
        EXPECT_EQ(b.size(), 74u);
        EXPECT_EQ(b[23], 200);
        EXPECT_EQ(b[24], 'H');
        EXPECT_EQ(WordAt(b, 9), 20u); // the block length counts the real bytes
    }
    const struct {
        const char* name;
        void (*apply)(Damage&);
        std::size_t wordAt;
        std::uint16_t expected;
    } lies[] = {
        {"header longer", [](Damage& d) { d.headerLength = LengthLie::By(5); }, 9, 25},
        {"header shorter", [](Damage& d) { d.headerLength = LengthLie::By(-3); }, 9, 17},
        {"details exact", [](Damage& d) { d.detailsLength = LengthLie::Exactly(0xFFFF); }, 31,
         0xFFFF},
        {"leading longer", [](Damage& d) { d.leadingLength = LengthLie::Exactly(500); }, 7, 500},
    };
    for (const auto& c : lies) {
        SCOPED_TRACE(c.name);
        Message m = ExampleMessage();
        c.apply(m.damage);
        const Bytes b = EncodeMessage(m);
        EXPECT_EQ(b.size(), 74u); // only the word lies, the fields stay
        EXPECT_EQ(WordAt(b, c.wordAt), c.expected);
    }
}

TEST(MessageEncoderTest, ImpossibleFieldsAreReported) {
    const struct {
        const char* name;
        void (*apply)(Message&);
        const char* expectedText;
    } cases[] = {
        {"long subject", [](Message& m) { m.subject = Text::Raw(std::string(256, 'a')); },
         "subject is 256 bytes long"},
        {"too many recipients",
         [](Message& m) {
             m.groups.recipients = true;
             m.recipients.resize(256);
         },
         "recipient list has 256 entries"},
        {"recipients without their group", [](Message& m) { m.recipients.resize(1); },
         "recipient group is absent"},
        {"cut beyond the end", [](Message& m) { m.damage.cutAt = 74; }, "only 74 bytes long"},
        {"lie below zero", [](Message& m) { m.damage.headerLength = LengthLie::By(-21); },
         "cannot hold"},
        {"year out of range", [](Message& m) { m.stamp.year = 1969; }, "year 1969"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Message m = ExampleMessage();
        c.apply(m);
        try {
            (void)EncodeMessage(m);
            ADD_FAILURE() << "no error";
        } catch (const StoreWriterError& e) {
            EXPECT_NE(std::string(e.what()).find(c.expectedText), std::string::npos) << e.what();
        }
    }
}

TEST(MessageEncoderTest, MakeMessageGivesTheCommonCase) {
    const Message m = MakeMessage("Hi", {"Ann", "70000,1"}, {"Bob", "70000,2"},
                                  Stamp::At(2001, 2, 3, 4, 5), "Hello");
    ASSERT_EQ(m.recipients.size(), 1u);
    EXPECT_EQ(m.recipients[0].name.bytes, "Bob");
    ASSERT_EQ(m.parts.size(), 1u);
    EXPECT_EQ(m.parts[0].type, 0);
    EXPECT_EQ(m.stamp.Bytes(), (std::array<std::uint8_t, 6>{0, 5, 4, 3, 2, 31}));
    const Bytes b = EncodeMessage(m);
    EXPECT_EQ(std::string(b.end() - 5, b.end()), "Hello");
}

} // namespace
