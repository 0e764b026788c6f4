// SPDX-License-Identifier: GPL-3.0-or-later
#include "MessageText.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace {

std::string Convert(const std::string& content) {
    // An exact-size copy, so that a read past the content is caught by the
    // sanitizer build.
    const std::vector<char> bytes(content.begin(), content.end());
    // For empty content data() may be null, so the converter has to cope with a null pointer and a
    // length of zero.
    return ConvertMessageText(bytes.data(), bytes.size());
}

struct ConversionCase {
    const char* name;
    std::string content;
    std::string shown;
};

// A marker is "@b" and a line break, and becomes CR LF. After an LF marker each further LF becomes
// CR LF too. After a CR marker the byte behind the CR is dropped, and each further CR likewise
// gives CR LF and takes a byte with it. The first byte after such a run is copied unexamined: in
// "A@b\n@b\nB" that is the second at sign, so "@b\n" stays as it is, while in "A@b\nX@b\nB" it is
// the X and the second marker converts.
const ConversionCase kCases[] = {
    {"marker ending in LF with two further LFs", "First@b\n\n\nSecond", "First\r\n\r\n\r\nSecond"},
    {"marker ending in CR LF followed by a CR LF pair", "First@b\r\n\r\nSecond",
     "First\r\n\r\nSecond"},
    {"marker ending in CR LF followed by two CR LF pairs", "One@b\r\n\r\n\r\nTwo",
     "One\r\n\r\n\r\nTwo"},
    {"plain marker ending in LF", "One@b\nTwo", "One\r\nTwo"},
    {"marker ending in LF at the very end", "End@b\n", "End\r\n"},
    {"marker ending in CR LF at the very end", "End@b\r\n", "End\r\n"},
    {"marker ending in a CR that is the last byte", "End@b\r", "End\r\n"},
    {"marker whose line break is cut off by the end", "End@b", "End@b"},
    {"CR run ending in a CR that is the last byte", "A@b\r\n\r", "A\r\n\r\n"},
    {"the byte after a marker's CR is dropped whatever it is", "A@b\rXB", "A\r\nB"},
    {"the byte after a CR of the run is dropped whatever it is", "A@b\r\n\rXB", "A\r\n\r\nB"},
    {"marker right after the byte copied at the end of an LF marker step", "A@b\n@b\nB",
     "A\r\n@b\nB"},
    {"marker right after the byte copied at the end of a CR marker step", "A@b\r\n@b\r\nB",
     "A\r\n@b\r\nB"},
    {"marker one byte after the byte copied at the end of a marker step", "A@b\nX@b\nB",
     "A\r\nX\r\nB"},
    {"at sign followed by another letter", "joe@c\nx", "joe@c\nx"},
    {"at sign followed by b and no line break", "joe@bix.com", "joe@bix.com"},
    {"at sign followed by upper-case B and a line break", "A@B\nB", "A@B\nB"},
    {"at sign at the very end", "Done@", "Done@"},
    {"two at signs before b and a line break", "A@@b\nB", "A@\r\nB"},
    {"lone LF", "one\ntwo", "one\ntwo"},
    {"lone CR LF", "one\r\ntwo", "one\r\ntwo"},
    {"empty content", "", ""},
    {"zero byte and Windows-1252 letters kept", std::string("a\0b\xE9\xFC", 5),
     std::string("a\0b\xE9\xFC", 5)},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ConversionCase. Failures then show the name and not the raw control bytes.
void PrintTo(const ConversionCase& c, std::ostream* out) {
    *out << c.name;
}

class ConvertMessageTextTable : public ::testing::TestWithParam<ConversionCase> {};

TEST_P(ConvertMessageTextTable, ConvertsMarkersToLineBreaks) {
    EXPECT_EQ(Convert(GetParam().content), GetParam().shown) << GetParam().name;
}

// Read in pieces, the text converts the same wherever a piece ends: cut in
// two at every place, and a byte at a time.
TEST_P(ConvertMessageTextTable, ConvertsTheSameInPieces) {
    const std::string& content = GetParam().content;
    // Both ends are included, so an empty first and an empty second piece are tried: the five
    // bytes of "End@b" give six cuts.
    for (std::size_t cut = 0; cut <= content.size(); ++cut) {
        // A new one for each cut, because a converter carries its state from one piece to the
        // next.
        CMessageTextConverter converter;
        std::string out;
        converter.Convert(content.data(), cut, out);
        converter.Convert(content.data() + cut, content.size() - cut, out);
        // Needed after the last piece: only the end of the text settles that a closing "@b" was no
        // marker and must be kept.
        converter.Finish(out);
        EXPECT_EQ(out, GetParam().shown) << "cut at " << cut;
    }
    CMessageTextConverter converter;
    std::string out;
    // The loop variable is a copy, so the pointer leads to one byte that is gone after the step.
    // The converter can neither look ahead nor keep the pointer, and a marker's state must last
    // over several calls.
    for (const char c : content)
        converter.Convert(&c, 1, out);
    converter.Finish(out);
    EXPECT_EQ(out, GetParam().shown) << "a byte at a time";
}

INSTANTIATE_TEST_SUITE_P(Cases, ConvertMessageTextTable, ::testing::ValuesIn(kCases));

TEST(ConvertMessageText, ReadsNothingBeyondTheGivenLength) {
    // The bytes after the length would complete a marker.
    const char buffer[] = "x@b\ny";
    // Length 2 ends after the at sign and length 3 after the b, with the line feed next in the
    // buffer. Reading on would turn the marker into CR LF.
    EXPECT_EQ(ConvertMessageText(buffer, 2), "x@");
    EXPECT_EQ(ConvertMessageText(buffer, 3), "x@b");
}

TEST(ConvertMessageText, KeepsEveryLineFeedBeyondTheUsualRoom) {
    // Each LF after the marker becomes two bytes, so the text grows by far
    // more than 1024 bytes; all of it is kept.
    const std::size_t feeds = 5000;
    const std::string content = "Top@b\n" + std::string(feeds, '\n') + "Bottom";
    std::string shown = "Top\r\n";
    for (std::size_t n = 0; n < feeds; ++n)
        shown += "\r\n";
    shown += "Bottom";

    const std::string converted = Convert(content);
    // The content has 6 + 5000 + 6 = 5012 bytes and the result 5 + 10000 + 6 = 10011, a growth of
    // 4999.
    EXPECT_GT(converted.size(), content.size() + 1024);
    EXPECT_EQ(converted, shown);
}

TEST(ConvertMessageText, ConvertsALargeTextWhole) {
    std::string content;
    std::string shown;
    // Each line shrinks from 16 bytes to 14, so 1,600,000 bytes become 1,400,000. The byte copied
    // unexamined after each marker is the next line's "l", so no marker is missed.
    for (int line = 0; line < 100000; ++line) {
        content += "line of text@b\r\n";
        shown += "line of text\r\n";
    }
    EXPECT_EQ(Convert(content), shown);
}

} // namespace
