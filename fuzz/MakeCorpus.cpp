// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the seed corpus of the message file fuzz target: well-formed files
// that reach every field and optional group of both readers, and damaged
// files that end or lie where a reader must stop. Run once by hand; the files
// are kept in fuzz/corpus/ and the list it prints in fuzz/corpus.md.
//
//     quorvine_fuzz_make_corpus fuzz/corpus > fuzz/corpus.md
#include "StoreWriter.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

using namespace storewriter;

namespace {

// Builds a table of named messages and writes each one to a file, printing a Markdown row for it.
// Small builders supply the messages: Ordinary and EveryField are the bases, OnlyGroup, WithParts
// and WithBody vary them, and Cut and the damage fields break them. A seed holds a function and
// not a finished message, so a message is built only when main reaches its row. To add a seed, add
// a row to Seeds; its description lands in a table cell and must therefore hold no vertical bar.
struct CSeed {
    const char* name;
    const char* what; // one line: what the file holds, or what is broken in it
    std::function<Message()> make;
};

// The base of most seeds. SUBJECT_AT and the cuts at 14, 60 and 100 count bytes in exactly this
// message, so a change to its names or addresses can move those cuts into other fields than their
// descriptions say.
Message Ordinary() {
    return MakeMessage("Lunch on Friday?", {"Ann Baker", "70000,101"},
                       {"Margaret Ellison", "71234,567"}, Stamp::At(1995, 8, 15, 14, 30),
                       BodyTextFromUtf8({"Margaret,", "", "shall we meet at noon?", "", "Ann"}));
}

// Gives a different entry for each i: 12 becomes "Person 12", "70012,12" and the number 12.
Address Someone(int i) {
    return {"Person " + std::to_string(i),
            std::to_string(70000 + i) + ",1" + std::to_string(i % 10),
            static_cast<std::uint32_t>(i)};
}

// Fills the optional groups as well as the plain fields. OnlyGroup takes its contents from here,
// so a group left empty here would be empty in its seed too.
Message EveryField() {
    Message m = Ordinary();
    m.leadingBlock = "leading block bytes";
    m.secondStamp = {1, 2, 3, 4, 5, 6};
    m.recipients.push_back(Someone(1));
    m.recipients.push_back(Someone(2));
    m.headerWord = 0xBEEF;
    m.headerAddresses = {Someone(3), Someone(4)};
    m.detailsFirstByte = 7;
    m.detailsList1 = {Someone(5)};
    m.detailsList2 = {Someone(6), Someone(7)};
    m.messageId = "950815143000_70000.101_ABC12-1";
    m.detailsFirstLong = 0x12345678;
    m.detailsSecondByte = 9;
    m.thirdStamp = {0, 30, 14, 15, 8, 25};
    m.fourthStamp = {0, 31, 14, 15, 8, 25};
    m.extraText = "extra";
    m.parts[0].firstText = "first";
    m.parts[0].secondText = "second";
    m.parts[0].thirdText = "third";
    m.detailsThirdByte = 3;
    m.detailsList3 = {Someone(8)};
    m.detailsList4 = {Someone(9), Someone(10)};
    m.trailingBytes = "trailing";
    return m;
}

// EveryField() with one optional group left, the others absent and empty.
Message OnlyGroup(int number) {
    const Message full = EveryField();
    // Starts as a full copy and is then emptied, while full remains the source from which the one
    // wanted group is put back. The fields outside the optional groups keep their values.
    Message m = full;
    m.recipients.clear();
    m.headerWord = 0;
    m.headerAddresses.clear();
    m.detailsThirdByte = 0;
    m.detailsList3.clear();
    m.detailsList4.clear();
    // Emptying the lists is not enough, since a group can be present with a count of 0, as in
    // ok-no-recipients.plx. The flags are therefore cleared too and the one wanted is set again.
    m.groups = OptionalGroups::None();
    m.groups.Set(number, true);
    switch (number) {
    case 6:
        m.recipients = full.recipients;
        break;
    case 7:
        m.headerWord = full.headerWord;
        break;
    case 8:
        m.headerAddresses = full.headerAddresses;
        break;
    case 11:
        m.detailsThirdByte = full.detailsThirdByte;
        break;
    case 12:
        m.detailsList3 = full.detailsList3;
        break;
    // Meant for group 13. Any other number would also land here and get the fourth list under the
    // wrong flag, so callers must pass 6, 7, 8, 11, 12 or 13.
    default:
        m.detailsList4 = full.detailsList4;
        break;
    }
    return m;
}

// Only types 0 and 5 store the string. For other types just its length is declared: type 1 with
// "attachment" gives a declared length of 10 and no content bytes.
Part PartOfType(std::uint8_t type, std::string content) {
    Part part;
    part.type = type;
    if (type == 0 || type == 5)
        part.content = Text::Raw(std::move(content));
    else
        part.declaredLength = static_cast<std::uint32_t>(content.size());
    return part;
}

// Replaces the text part of Ordinary and leaves its header alone; an empty list gives a message
// without parts.
Message WithParts(std::vector<Part> parts) {
    Message m = Ordinary();
    m.parts = std::move(parts);
    return m;
}

// Changes only the content of the first part, so it relies on Ordinary having one.
Message WithBody(const Text& body) {
    Message m = Ordinary();
    m.parts[0].content = body;
    return m;
}

// Only notes where the file is to end; the message itself stays whole. The number is the count of
// bytes kept, so 0 gives an empty file and 5 one of five bytes.
Message Cut(Message m, std::size_t at) {
    m.damage.cutAt = at;
    return m;
}

// Where fields begin in Ordinary(): the header block starts at 11.
constexpr std::size_t SUBJECT_AT = 23;

// The table is built on the first call and kept, so the reference stays valid until the program
// ends.
const std::vector<CSeed>& Seeds() {
    static const std::vector<CSeed> seeds = {
        {"ok-smallest-74-bytes.plx", "the 74-byte example: fixed fields only, one part \"Hello\"",
         ExampleMessage},
        {"ok-ordinary.plx", "sender, one recipient, a text with line-break markers", Ordinary},
        {"ok-every-field.plx", "every optional group with entries, leading and trailing bytes",
         EveryField},
        {"ok-only-group-6.plx", "of the optional groups only the recipients",
         [] { return OnlyGroup(6); }},
        {"ok-only-group-7.plx", "of the optional groups only the header's extra word",
         [] { return OnlyGroup(7); }},
        {"ok-only-group-8.plx", "of the optional groups only the header's second address list",
         [] { return OnlyGroup(8); }},
        {"ok-only-group-11.plx", "of the optional groups only the details' third byte",
         [] { return OnlyGroup(11); }},
        {"ok-only-group-12.plx", "of the optional groups only the details' third address list",
         [] { return OnlyGroup(12); }},
        {"ok-only-group-13.plx", "of the optional groups only the details' fourth address list",
         [] { return OnlyGroup(13); }},
        {"ok-no-recipients.plx", "a present recipient group with a count of 0",
         [] {
             // Empties the list but leaves the group's flag as it was, which gives a group that is
             // present and counts 0.
             Message m = Ordinary();
             m.recipients.clear();
             return m;
         }},
        {"ok-300-second-addresses.plx", "a second address count of 300 in the header",
         [] {
             // 300 does not fit in one byte. A reader that took only the low byte of the count
             // would see 44 entries.
             Message m = Ordinary();
             for (int i = 0; i < 300; ++i)
                 m.headerAddresses.push_back(Someone(i));
             return m;
         }},
        {"ok-header-past-first-read.plx", "a header block longer than the first 4096 bytes read",
         [] {
             // Each entry has at least 16 bytes of name and address, such as "Person 0" and
             // "70000,10", so 700 of them come to more than 11,000 bytes.
             Message m = Ordinary();
             for (int i = 0; i < 700; ++i)
                 m.headerAddresses.push_back(Someone(i));
             return m;
         }},
        {"ok-content-past-first-read.plx", "a text of 6000 bytes, past the first 4096 read",
         [] { return WithBody(Text::Raw(std::string(6000, 'x'))); }},
        {"ok-no-parts.plx", "a details block with no parts", [] { return WithParts({}); }},
        {"ok-first-part-type-1.plx", "the first part has a type without content",
         [] { return WithParts({PartOfType(1, "attachment")}); }},
        {"ok-type-1-before-type-0.plx", "a part of type 1, then the text part of type 0",
         [] {
             return WithParts({PartOfType(1, "ignored"), PartOfType(0, "The text.")});
         }},
        {"ok-type-5.plx", "the text part has type 5",
         [] { return WithParts({PartOfType(5, "Five")}); }},
        {"ok-empty-content.plx", "a text part of length 0",
         [] { return WithParts({PartOfType(0, "")}); }},
        {"ok-zero-bytes-in-texts.plx", "zero bytes inside the subject and the text",
         [] {
             // The length is passed because a string made from the literal alone would end at the
             // first zero byte: 6 + 1 + 5 bytes make 12 here, and 3 + 1 + 4 make 8 in the subject.
             Message m = WithBody(Text::Raw(std::string("before\0after", 12)));
             m.subject = Text::Raw(std::string("Sub\0ject", 8));
             return m;
         }},
        {"ok-win1252-text.plx", "accented Windows-1252 letters in names and text",
         [] {
             return MakeMessage("Grüße aus Köln", {"Jürgen Müller", "100000,1"},
                                {"Zoë Léger", "100000,2"}, Stamp::At(2003, 1, 3),
                                BodyTextFromUtf8({"Ça va, Zoë?", "Fröhliche Grüße"}));
         }},
        {"ok-plain-line-breaks.plx", "markers ending in LF, bare CR LF and lone LF",
         [] { return WithBody(Text::Raw("one@b\n\n\ntwo@b\r\n\r\nthree\r\nfour\nfive@b")); }},
        {"ok-year-byte-255.plx", "a stamp with year byte 255, month 13 and day 0",
         [] {
             // Set field by field, as no calendar date has month 13 or day 0.
             Message m = Ordinary();
             m.stamp.yearByte = 255;
             m.stamp.month = 13;
             m.stamp.day = 0;
             return m;
         }},
        {"ok-line-breaks-in-addresses.plx",
         "CR LF, a forged \"From \" line and quotes in the addresses",
         [] {
             // Copied unchanged into a header, the first address would start a Bcc field of its
             // own, and the second would add a "From " line and an empty line that ends the
             // headers early. The extra recipient has quotes, a backslash and a name that already
             // looks like an encoded word.
             Message m = Ordinary();
             m.fromAddress = Text::Raw("x\r\nBcc: evil@example.com");
             m.recipients[0].address = Text::Raw("y\nFrom evil Mon Jan  1 00:00:00 1990\n\nBODY");
             m.recipients.push_back({Text::Raw("\"q\" \\ =?UTF-8?B?QQ==?="), Text::Raw("\"a\"@b")});
             return m;
         }},
        {"ok-255-byte-fields.plx", "a name, an address and a subject of 255 bytes each",
         [] {
             // 255 is the largest length that a single length byte can state.
             Message m = Ordinary();
             m.subject = Text::Raw(std::string(255, 's'));
             m.fromName = Text::Raw(std::string(255, '\xE9'));
             m.fromAddress = Text::Raw(std::string(255, '\x1B'));
             return m;
         }},
        {"bad-empty.plx", "no bytes at all", [] { return Cut(ExampleMessage(), 0); }},
        {"bad-cut-before-leading-length.plx", "ends inside the first seven bytes",
         [] { return Cut(ExampleMessage(), 5); }},
        {"bad-cut-in-leading-length.plx", "ends inside the leading block's length word",
         [] { return Cut(ExampleMessage(), 8); }},
        {"bad-cut-in-stamp.plx", "ends inside the time stamp", [] { return Cut(Ordinary(), 14); }},
        {"bad-cut-in-subject.plx", "ends inside the subject",
         [] { return Cut(Ordinary(), SUBJECT_AT + 4); }},
        {"bad-cut-in-recipients.plx", "ends inside the recipient entries",
         [] { return Cut(Ordinary(), 60); }},
        {"bad-cut-in-details.plx", "ends inside the details block",
         [] { return Cut(Ordinary(), 100); }},
        {"bad-cut-in-content.plx", "ends inside the text part's content",
         [] {
             // The undamaged message is encoded once to learn its size, so the cut stays three
             // bytes before the end even if the text of Ordinary changes.
             const Message m = Ordinary();
             return Cut(m, EncodeMessage(m).size() - 3);
         }},
        {"bad-leading-length-past-end.plx", "the leading block claims 65535 bytes",
         [] {
             Message m = Ordinary();
             // Exactly puts this number in place of the true length, whatever the block holds.
             m.damage.leadingLength = LengthLie::Exactly(0xFFFF);
             return m;
         }},
        {"bad-header-length-3.plx", "the header block claims 3 bytes, fewer than its fixed fields",
         [] {
             Message m = EveryField();
             m.damage.headerLength = LengthLie::Exactly(3);
             return m;
         }},
        {"bad-header-length-longer.plx", "the header block claims 50 bytes more than it holds",
         [] {
             Message m = EveryField();
             // By adds to the true length, so the claim stays 50 bytes too long even if EveryField
             // grows.
             m.damage.headerLength = LengthLie::By(50);
             return m;
         }},
        {"bad-details-length-65535.plx", "the details block claims 65535 bytes",
         [] {
             Message m = EveryField();
             m.damage.detailsLength = LengthLie::Exactly(0xFFFF);
             return m;
         }},
        {"bad-details-length-0.plx", "the details block claims 0 bytes",
         [] {
             Message m = EveryField();
             m.damage.detailsLength = LengthLie::Exactly(0);
             return m;
         }},
        {"bad-subject-runs-past-block.plx", "the subject's length byte claims 200 bytes",
         [] {
             Message m = Ordinary();
             // Only the length byte changes; the two bytes of "Hi" are still all that is stored,
             // and the claim reaches 198 bytes beyond them.
             m.subject = Text("Hi").WithDeclaredLength(200);
             return m;
         }},
        {"bad-sender-runs-past-file.plx", "the sender's length byte runs past the end of the file",
         [] {
             Message m = ExampleMessage();
             // The file has to be short for this seed. If 255 bytes or more followed the length
             // byte, the name would be filled from the fields behind it and would not run past the
             // end.
             m.parts.clear();
             m.fromName = Text("Ann").WithDeclaredLength(255);
             return m;
         }},
        {"bad-content-length-4-gib.plx", "the text part declares 0xFFFFFFFF bytes of content",
         [] {
             Message m = Ordinary();
             // The largest value of 32 bits: a reader that added one for a closing zero byte in
             // that width would arrive at 0.
             m.parts[0].declaredLength = 0xFFFFFFFF;
             return m;
         }},
        {"bad-content-length-one-more.plx", "the text part declares one byte more than it holds",
         [] {
             Message m = Ordinary();
             m.parts[0].declaredLength =
                 static_cast<std::uint32_t>(m.parts[0].content.bytes.size() + 1);
             return m;
         }},
        {"bad-second-part-cut.plx", "two text parts, the second one cut short",
         [] {
             // Both types carry content. The first part stays whole, so a reader has finished one
             // part before it meets the end of the file.
             Message m = WithParts({PartOfType(0, "first"), PartOfType(5, "second part")});
             return Cut(m, EncodeMessage(m).size() - 4);
         }},
    };
    return seeds;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s CORPUS-DIRECTORY > corpus.md\n", argv[0]);
        return 2;
    }
    try {
        const std::filesystem::path dir = argv[1];
        // An existing directory is accepted. Files of the same names are written again, while
        // others in it are left, so a seed that was renamed leaves its old file behind.
        std::filesystem::create_directories(dir);
        // The list goes to standard output, which the usage line redirects into a file; errors go
        // to standard error and so stay out of it.
        std::printf("# The seed corpus of the message file fuzz target\n\n"
                    "Written by `quorvine_fuzz_make_corpus` (fuzz/MakeCorpus.cpp). Files named "
                    "`ok-` are well-formed; files named `bad-` are damaged as the line says.\n\n"
                    "| file | what it holds or what is broken |\n|---|---|\n");
        for (const CSeed& seed : Seeds()) {
            // The file is written before its row is printed, so the list names no file whose
            // writing threw.
            WriteMessageFile(dir / seed.name, seed.make());
            std::printf("| `%s` | %s |\n", seed.name, seed.what);
        }
    } catch (const std::exception& error) {
        // The first failure ends the run with status 1. Files and rows written before it remain,
        // so the list is then incomplete.
        std::fprintf(stderr, "%s: %s\n", argv[0], error.what());
        return 1;
    }
    return 0;
}
