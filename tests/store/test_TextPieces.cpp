// SPDX-License-Identifier: GPL-3.0-or-later
#include "TextPieces.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Appends `piece` to the lines of a text control as it puts a piece in: the
// piece's first line continues the open last line, and each LF, CR or CR LF
// in the piece opens a new one. A control starts with one empty line.
void PutIn(std::vector<std::u16string>& lines, std::u16string_view piece) {
    for (std::size_t i = 0; i < piece.size(); ++i) {
        if (piece[i] == u'\r' && i + 1 < piece.size() && piece[i + 1] == u'\n')
            ++i;
        if (piece[i] == u'\r' || piece[i] == u'\n')
            lines.emplace_back();
        else
            lines.back().push_back(piece[i]);
    }
}

TEST(TextPiecesTest, PiecesEndAfterALineBreakAndKeepCrLfWhole) {
    const struct {
        const char* name;
        std::u16string text;
        std::vector<std::u16string> pieces;
    } cases[] = {
        {"empty", u"", {}},
        {"CR LF lines", u"ab\r\ncd\r\nef", {u"ab\r\n", u"cd\r\n", u"ef"}},
        {"a CR LF across the piece length", u"abc\r\nd", {u"abc\r\n", u"d"}},
        {"LF lines", u"a\nb\nc\nd\n", {u"a\nb\n", u"c\nd\n"}},
        {"CR lines", u"a\rb\rc\rd\r", {u"a\rb\r", u"c\rd\r"}},
        {"a CR then a CR LF", u"abc\r\r\nx", {u"abc\r", u"\r\nx"}},
        {"a line longer than a piece", u"abcdefgh\nxy", {u"abcdefgh\n", u"xy"}},
        {"no line break", u"abcdefgh", {u"abcdefgh"}},
        {"a CR at the end", u"abc\r", {u"abc\r"}},
        {"empty lines", u"\r\n\r\n\r\n\n\n\r\r", {u"\r\n\r\n", u"\r\n\n\n", u"\r\r"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CTextPieces pieces(c.text);
        std::vector<std::u16string> taken;
        while (!pieces.Done())
            taken.emplace_back(pieces.Next(4));
        EXPECT_EQ(taken, c.pieces);
        EXPECT_TRUE(pieces.Next(4).empty());

        // Put in a piece at a time, the text shows the same lines as whole.
        std::vector<std::u16string> whole(1);
        PutIn(whole, c.text);
        std::vector<std::u16string> piecewise(1);
        for (const std::u16string& piece : taken)
            PutIn(piecewise, piece);
        EXPECT_EQ(piecewise, whole);
    }
}

// A line longer than LONGEST_LINE goes in as parts each followed by the
// part's break: at most LONGEST_LINE characters, cut after a blank near the
// end where there is one, never inside a surrogate pair. Without the parts'
// breaks the pieces are the text.
TEST(TextPiecesTest, ALongLineIsTakenInPartsOfBoundedLength) {
    constexpr std::size_t LONGEST = CTextPieces::LONGEST_LINE;
    const std::u16string x(LONGEST, u'x');
    const std::u16string blankNearEnd = std::u16string(LONGEST - 10, u'a') + u' ' + x;
    const std::u16string blankTooEarly = std::u16string(100, u'a') + u' ' + x;
    const std::u16string pairAtTheCut = std::u16string(LONGEST - 1, u'a') + u"\U0001F600" + x;
    const struct {
        const char* name;
        std::u16string text;
        std::vector<std::size_t> parts; // lengths of the parts that a break ends
    } cases[] = {
        {"exactly the longest", x + u"\r\nb", {}},
        {"one more", x + u"x\r\nb", {LONGEST}},
        {"a CR LF after the longest", x + u"\r\n" + x, {}},
        {"a blank near the end", blankNearEnd, {LONGEST - 9}},
        {"a blank too early", blankTooEarly, {LONGEST}},
        {"a pair at the cut", pairAtTheCut, {LONGEST - 1, LONGEST}},
        {"many parts", std::u16string(3 * LONGEST + 5, u'z'), {LONGEST, LONGEST, LONGEST}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const std::size_t length : {std::size_t{1}, std::size_t{5000}}) {
            CTextPieces pieces(c.text);
            std::u16string joined;
            while (!pieces.Done())
                joined += pieces.Next(length);
            std::vector<std::size_t> parts;
            std::u16string own;
            std::size_t start = 0;
            for (std::size_t i = 0; i < joined.size(); ++i) {
                if (joined[i] != CTextPieces::PART_BREAK) {
                    own += joined[i];
                    continue;
                }
                parts.push_back(i - start);
                start = i + 1;
            }
            EXPECT_EQ(parts, c.parts);
            EXPECT_EQ(own, c.text);
        }
    }
}

TEST(TextPiecesTest, RestTakesAllThatIsLeft) {
    CTextPieces pieces(u"one\ntwo\nthree\nfour");
    EXPECT_EQ(pieces.Next(2), u"one\n");
    EXPECT_EQ(pieces.Next(0), u"two\n"); // a piece is never empty while text is left
    EXPECT_FALSE(pieces.Done());
    EXPECT_EQ(pieces.Rest(), u"three\nfour");
    EXPECT_TRUE(pieces.Done());
    EXPECT_TRUE(pieces.Rest().empty());
}

} // namespace
