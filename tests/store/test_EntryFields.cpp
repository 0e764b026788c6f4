// SPDX-License-Identifier: GPL-3.0-or-later
#include "EntryFields.h"
#include "MessageFile.h"
#include "MessageFileError.h"
#include "MessageHeader.h"
#include "TestFiles.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace {

// What either reader made of a file: the four kept fields and where the
// file stood after the header, or the reason it failed.
struct CRead {
    // Set only when reading throws. The header is read whole before a field is copied, so after a
    // failed read the other fields keep their defaults and two failures are equal when their
    // reasons are.
    std::optional<std::string> failure;
    CStamp stamp{};
    std::string subject;
    std::string fromName;
    // Optional, so that a message without recipients differs from one whose first recipient has an
    // empty name.
    std::optional<std::string> recipientName;
    // Part of the comparison because a reader that returns the right fields but stops at another
    // place would mislead whatever reads on from there.
    std::uint64_t position = 0;

    bool operator==(const CRead&) const = default;
};

// The full header serves as the reference: what it makes of a file, failure included, is what the
// shorter reader must make of it.
CRead ByHeader(const std::string& path) {
    CRead read;
    try {
        CMessageFile file(path);
        const CMessageHeader header(file);
        read.stamp = header.m_stamp;
        read.subject = header.m_strSubject;
        read.fromName = header.m_strFromName;
        if (!header.m_recipients.empty())
            read.recipientName = header.m_recipients.front()->m_strName;
        read.position = file.Position();
    } catch (const CMessageFileError& error) {
        read.failure = error.Reason();
    }
    return read;
}

CRead ByEntryFields(const std::string& path) {
    CRead read;
    try {
        CMessageFile file(path);
        // Reads the header in one go, as the constructor in ByHeader does, so that both readers
        // fail, if they do, at the same stage of the function.
        const CEntryFields fields(file);
        read.stamp = fields.Stamp();
        read.subject = fields.Subject();
        read.fromName = fields.FromName();
        if (fields.HasRecipient())
            read.recipientName = fields.RecipientName();
        read.position = file.Position();
    } catch (const CMessageFileError& error) {
        read.failure = error.Reason();
    }
    return read;
}

// Overwrites the header's length word, low byte first: 21 becomes the bytes 15 00 in hexadecimal.
// The fixed offsets 9 and 10 fit only files with an empty leading block, since a longer one would
// push the word further back, and the text must hold at least 11 bytes.
std::string WithLengthWord(std::string bytes, std::uint16_t length) {
    bytes[9] = static_cast<char>(length & 0xFF);
    bytes[10] = static_cast<char>(length >> 8);
    return bytes;
}

// A header block whose subject and sender's name are text, then groups.
CBytes Block(const std::string& subject, const std::string& from, const CBytes& groups) {
    // Twelve fixed bytes come before the subject. The groups are added raw, just as the caller
    // built them, so a case can leave them out, cut them short or give a count that does not
    // match.
    CBytes block;
    block.Raw("\x07\x3B\x17\x1F\x0C\x1E").Zeros(6).Text(subject).Text(from).Text("70000,101");
    block.Raw(groups.Str());
    return block;
}

TEST(EntryFieldsTest, ReadsWhatTheWholeHeaderReadsOfEveryFileOrFailsTheSame) {
    const std::string longest(255, 'x');
    CBytes many = CBytes().Byte(0).Word(0).Word(300);
    for (int i = 0; i < 300; ++i)
        many.Address("Name " + std::to_string(i), "address", static_cast<std::uint32_t>(i));
    // The block holds two recipients and a word after them; the case that uses it sets the length
    // word to 21, less than the block really takes, so the two readers must agree on how far past
    // it they go.
    const std::string groupsPastLength = MessageFileBytes(
        Block("S", "F", CBytes().Byte(2).Address("R", "r").Address("Q", "q").Word(7)), {});
    // No row states an expected result, since ByHeader supplies it. Texts with a zero byte inside
    // are given with their length, because a plain literal would end at the zero. The row with the
    // subject running past the end cuts the example after 23 bytes and puts FF in place of the
    // subject's length, with only two characters behind it.
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"the example", ExampleMessageBytes()},
        {"no recipient group", MessageFileBytes(Block("Subject", "From", {}), {})},
        {"a recipient count of 0", MessageFileBytes(Block("S", "F", CBytes().Byte(0)), {})},
        {"two recipients and every group",
         MessageFileBytes(Block("Subject", "From Name",
                                CBytes()
                                    .Byte(2)
                                    .Address("First", "71111,111", 1)
                                    .Address("Second", "72222,222", 2)
                                    .Word(0xBEEF)
                                    .Word(1)
                                    .Address("Other", "73333,333", 3)),
                          {}, {}, "lead")},
        {"a first recipient without a name",
         MessageFileBytes(Block("S", "F", CBytes().Byte(1).Address("", "r")), {})},
        {"texts of 255 bytes",
         MessageFileBytes(Block(longest, longest, CBytes().Byte(1).Address(longest, "r")), {})},
        {"zero bytes end the texts",
         MessageFileBytes(
             Block(std::string("Hi\0there", 8), std::string("A\0B", 3),
                   CBytes().Byte(1).Address(std::string("R\0S", 3), std::string("\0", 1))),
             {})},
        {"Windows-1252 bytes", MessageFileBytes(Block("Gr\xFC\xDF", "J\xF6rg", {}), {})},
        {"300 second addresses, past the first read", MessageFileBytes(Block("S", "F", many), {})},
        {"a begun group read whole past the length", WithLengthWord(groupsPastLength, 21)},
        {"a length shorter than the five fields",
         WithLengthWord(MessageFileBytes(Block("S", "F", CBytes().Byte(1).Address("R", "r")), {}),
                        3)},
        {"a leading block longer than the file",
         std::string("1234567\xFF\xFF", 9) + std::string(40, '\0')},
        {"a second address count of 65535",
         MessageFileBytes(ExampleHeaderBlock().Byte(0).Word(0).Word(0xFFFF), {})},
        {"a recipient list running past the end",
         std::string(MessageFileBytes(Block("S", "F", CBytes().Byte(3).Address("R", "r")), {}), 0,
                     60)},
        {"a subject running past the end", std::string(ExampleMessageBytes(), 0, 23) + "\xFFHi"},
    };
    CTempDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.Write("m.plx", c.bytes);
        EXPECT_EQ(ByEntryFields(path), ByHeader(path));
    }
    // Cut at every length, each field runs out in turn.
    const std::string whole = MessageFileBytes(
        Block("Subject", "From", CBytes().Byte(2).Address("A", "a").Address("B", "b").Word(3)), {});
    // Runs from an empty file up to and including the whole one, so the last round also checks a
    // read that succeeds.
    for (std::size_t length = 0; length <= whole.size(); ++length) {
        SCOPED_TRACE("cut at " + std::to_string(length));
        const std::string path = dir.Write("cut.plx", whole.substr(0, length));
        EXPECT_EQ(ByEntryFields(path), ByHeader(path));
    }
}

// Equal fields are not enough: the packed records must match byte for byte, so that an entry does
// not depend on which reader made it.
TEST(EntryFieldsTest, PacksTheSameRecordAsTheWholeHeader) {
    const std::string bytes = MessageFileBytes(
        Block("Subject", "From", CBytes().Byte(2).Address("First", "a").Address("B", "b")), {});
    CTempDir dir;
    const std::string path = dir.Write("m.plx", bytes);
    CMessageFile byHeader(path);
    const CEntryTexts fromHeader = CEntryList::Texts(path, CMessageHeader(byHeader));
    // Opened a second time because the first reader has moved its file's position past the header.
    // Both calls get the same path, so a difference in the records can come only from the fields.
    CMessageFile byFields(path);
    const CEntryTexts fromFields = CEntryFields(byFields).Texts(path);
    EXPECT_EQ(fromFields.m_stamp, fromHeader.m_stamp);
    EXPECT_EQ(fromFields.m_bHasRecipient, fromHeader.m_bHasRecipient);
    EXPECT_EQ(fromFields.m_strRecord, fromHeader.m_strRecord);
}

} // namespace
