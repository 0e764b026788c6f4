// SPDX-License-Identifier: GPL-3.0-or-later
#include "AllocationCeiling.h"
#include "MessageFile.h"
#include "MessageFileError.h"
#include "PieceSearch.h"
#include "TestFiles.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace {

// Checks that CPieceSearch finds a needle in a text that is partly held in memory and otherwise
// read piece by piece. The texts are sized and the needle is placed relative to HELD and PIECE, so
// that matches fall on, before and across the seams. Further tests use one search for several
// files, end the text at a zero byte or past the end of the file, and bound the memory used.
constexpr std::size_t HELD = CMessageFile::INITIAL_READ; // read with the file's start
constexpr std::size_t PIECE = CPieceSearch::PIECE;
// In upper case here and in lower case in the text, so a match also shows that case is ignored.
const std::string NEEDLE = "STRADDLE";

// A text of dots three pieces long, with the needle written in lower case
// at `place` unless place is npos.
std::string TextWithNeedleAt(std::size_t place) {
    // The held start plus three whole pieces, so the last piece ends exactly with the text.
    std::string text(HELD + 3 * PIECE, '.');
    if (place != std::string::npos)
        text.replace(place, NEEDLE.size(), "straddle");
    return text;
}

TEST(PieceSearch, FindsTheNeedleWhereverItLiesAcrossThePieces) {
    // The file's start is held; the rest is read in pieces, the first ending
    // at HELD + PIECE.
    const struct {
        const char* name;
        // At HELD - 3 three letters are held and five lie in the first piece; at HELD + PIECE -
        // NEEDLE.size() + 1 seven lie in one piece and the last letter in the next. To find these,
        // the search has to keep up to seven bytes from one piece to the next.
        std::size_t place;
        bool found;
    } cases[] = {
        {"in the held bytes", 10, true},
        {"straddling the held bytes and the first piece", HELD - 3, true},
        {"ending where the held bytes end", HELD - NEEDLE.size(), true},
        {"starting where the first piece starts", HELD, true},
        {"straddling two pieces", HELD + PIECE - 5, true},
        {"one byte in the next piece", HELD + PIECE - NEEDLE.size() + 1, true},
        {"straddling the last two pieces", HELD + 2 * PIECE - 1, true},
        {"at the very end", HELD + 3 * PIECE - NEEDLE.size(), true},
        {"nowhere", std::string::npos, false},
    };
    CTempDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string text = TextWithNeedleAt(c.place);
        const std::string path = dir.Write("text.plx", text);
        CMessageFile file(path);
        CPieceSearch search(NEEDLE);
        EXPECT_EQ(search.Contains(file, 0, static_cast<std::uint32_t>(text.size())), c.found);
    }
}

TEST(PieceSearch, OneSearchServesManyFilesAndReadsOnlyTheTextGiven) {
    CTempDir dir;
    CPieceSearch search(NEEDLE);
    // "stra" ends the first piece and "ddle" starts the second.
    const std::string straddling = TextWithNeedleAt(HELD + PIECE - 4);
    const std::string path = dir.Write("a.plx", straddling);
    const std::string other = dir.Write("b.plx", TextWithNeedleAt(std::string::npos));
    CMessageFile file(path);
    EXPECT_TRUE(search.Contains(file, 0, static_cast<std::uint32_t>(straddling.size())));
    CMessageFile second(other);
    EXPECT_FALSE(search.Contains(second, 0, static_cast<std::uint32_t>(straddling.size())))
        << "nothing of the first file is carried into the second";
    CMessageFile again(path);
    // The second argument is where the text starts and the third its length: this text begins with
    // "ddle", and the one below ends after "str".
    EXPECT_FALSE(search.Contains(again, HELD + PIECE, PIECE)) << "the text starts past the needle";
    EXPECT_FALSE(search.Contains(again, 0, HELD + PIECE - 1)) << "the text ends inside it";
}

TEST(PieceSearch, TheTextEndsAtItsFirstZeroByteInAnyPiece) {
    CTempDir dir;
    std::string text = TextWithNeedleAt(HELD + 2 * PIECE);
    // The zero byte lies in the second piece and the needle at the start of the third, so the
    // search has to stop before reaching it.
    text[HELD + PIECE + 7] = '\0';
    const std::string path = dir.Write("zero.plx", text);
    CMessageFile file(path);
    CPieceSearch search(NEEDLE);
    EXPECT_FALSE(search.Contains(file, 0, static_cast<std::uint32_t>(text.size())));
}

TEST(PieceSearch, ATextClaimingMoreThanTheFileHoldsIsCut) {
    CTempDir dir;
    const std::string text = TextWithNeedleAt(std::string::npos);
    const std::string path = dir.Write("short.plx", text);
    CMessageFile file(path);
    CPieceSearch search(NEEDLE);
    // The text lacks the needle, so the search cannot end early with a match and has to run into
    // the missing last byte.
    try {
        (void)search.Contains(file, 0, static_cast<std::uint32_t>(text.size() + 1));
        FAIL() << "a text past the end of the file was searched";
    } catch (const CMessageFileError& error) {
        EXPECT_NE(error.Reason().find("cut short in a part's content"), std::string::npos)
            << error.Reason();
    }
}

TEST(PieceSearch, AHugeTextNeedsNoMoreMemoryThanAPiece) {
    // Three GiB that the file system does not store: a text, then a hole.
    CTempDir dir;
    const std::filesystem::path path = dir.Path() / "huge.plx";
    // 3221225472 still fits the 32-bit length that Contains takes; the ULL keeps the shift from
    // overflowing an int.
    const std::uint64_t size = 3ULL << 30;
    {
        // The inner block closes the stream, so its buffered bytes are in the file before
        // resize_file extends it with zeros.
        std::ofstream out(path, std::ios::binary);
        out << TextWithNeedleAt(std::string::npos);
    }
    std::filesystem::resize_file(path, size);
    // Set up after the text is written, so that building the text does not count. A buffer of the
    // claimed 3 GiB would go far beyond four pieces.
    const CAllocationCeiling ceiling(4 * PIECE);
    CMessageFile file(path.string());
    CPieceSearch search(NEEDLE);
    EXPECT_FALSE(search.Contains(file, 0, static_cast<std::uint32_t>(size)));
}

} // namespace
