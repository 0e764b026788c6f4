// SPDX-License-Identifier: GPL-3.0-or-later
#include "MessageFile.h"
#include "ScanLines.h"
#include "TestFiles.h"

#include <gtest/gtest.h>
#include <sstream>

namespace {

// Checks the one line that CScanLinePrinter writes for each outcome of a message file. Header()
// builds a message's bytes, stores them as a file, reads that file back through CMessageFile and
// hands out the parsed header, so the printer gets fields that went through the real reader. The
// test makes three such headers, then runs a table of cases, each with a printer and stream of its
// own, and compares the whole text. The headers must outlive the table, which holds bare pointers
// to them.
std::unique_ptr<CMessageHeader> Header(const std::string& from,
                                       const std::vector<std::string>& recipients,
                                       const std::string& subject) {
    CBytes block;
    // Read against the date: minute 5, hour 9, day 3, month 1, then year 30, which comes out as
    // 2000.
    block.Byte(0).Byte(5).Byte(9).Byte(3).Byte(1).Byte(30); // 09:05 on 3 January 2000
    block.Zeros(6).Text(subject).Text(from).Text("");
    // The count is one byte, so a list may hold 255 names at most; 256 would be written as 0.
    block.Byte(static_cast<std::uint8_t>(recipients.size()));
    for (const auto& name : recipients)
        block.Address(name, "");
    CTempDir dir;
    CMessageFile file(dir.Write("m.plx", MessageFileBytes(block, {})));
    return std::make_unique<CMessageHeader>(file);
}

TEST(ScanLinesTest, WritesOneTabSeparatedLinePerFile) {
    const auto plain = Header("Ann", {"Bob", "Carl"}, "Hi");
    // One byte per character goes in, UTF-8 must come out. The subject is split because "\xDFe"
    // would be read as a single hex escape.
    const auto accented = Header("Ren\xE9", {},
                                 "Gr\xFC\xDF"
                                 "e \x80");
    // Each control character becomes one space, so CR LF leaves two.
    const auto tabbed = Header("A\tB", {"C\nD"}, "line\r\nbreak");
    const struct {
        const char* name;
        std::string path;
        EFileOutcome outcome;
        const CMessageHeader* header;
        std::string reason;
        std::string line;
    } cases[] = {
        {"kept", "in/a.plx", EFileOutcome::Kept, plain.get(), "",
         "OK\tin/a.plx\t2000-01-03 09:05\tAnn\tBob\tHi\n"},
        {"kept, no recipient, texts in UTF-8", "in/b.plx", EFileOutcome::Kept, accented.get(), "",
         "OK\tin/b.plx\t2000-01-03 09:05\tRené\t\tGrüße €\n"},
        {"tabs and line breaks inside fields", "in/c.plx", EFileOutcome::Kept, tabbed.get(), "",
         "OK\tin/c.plx\t2000-01-03 09:05\tA B\tC D\tline  break\n"},
        {"a path's line break, tab and backslash escaped", "in/two\nlines\tand\\.plx",
         EFileOutcome::Skipped, nullptr, "cut short",
         "SKIP\tin/two\\nlines\\tand\\\\.plx\tcut short\n"},
        {"a path's escape-like text and bytes that are not UTF-8", "in/\\n\r\xFF\x1B.plx",
         EFileOutcome::FilteredByDate, plain.get(), "",
         "FILTERED\tin/\\\\n\\r\\xFF\\x1B.plx\tdate\n"},
        {"skipped", "in/d.plx", EFileOutcome::Skipped, nullptr, "cut short in the subject",
         "SKIP\tin/d.plx\tcut short in the subject\n"},
        {"before the earliest date", "in/e.plx", EFileOutcome::FilteredByDate, plain.get(),
         "dated before the earliest date", "FILTERED\tin/e.plx\tdate\n"},
        {"without the search text", "in/f.plx", EFileOutcome::FilteredBySearch, plain.get(),
         "the search text is not in it", "FILTERED\tin/f.plx\tsearch\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::ostringstream out;
        CScanLinePrinter printer(out);
        printer.OnMessageFile(c.path, {EFolderKind::InBasket, ""}, c.outcome, c.header, c.reason);
        printer.Flush();
        EXPECT_EQ(out.str(), c.line);
    }
}

} // namespace
