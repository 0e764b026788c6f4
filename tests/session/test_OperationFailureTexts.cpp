// SPDX-License-Identifier: GPL-3.0-or-later
#include "BrowserTexts.h"
#include "OperationFailureTexts.h"

#include <gtest/gtest.h>

// The boxes of a Delete or an Archive that failed for some of the marked
// messages: how many, why, which and where.

namespace {

// The isolate marks around each name and directory.
#define FSI "\u2068"
// Both marks are string literals, so the compiler joins them with the literals next to them into
// one expected text. Each FSI needs its PDI: the pair keeps the direction of a name from
// reordering the words around it.
#define PDI "\u2069"

// The report's braces hold, in order, the number marked, the number failed, the path of the first
// failure and the reason. An Archive case may add a flag for a name already taken.
struct CFailureCase {
    const char* name;
    COperationReport report;
    std::string text;
};

// The expected texts split the path after its last slash: "/m/B.PLX" gives the name "B.PLX" and
// the directory "/m/", slash included.
TEST(OperationFailureTextsTest, DeleteTellsHowManyWhyWhichAndWhere) {
    // Two counts choose the wording. With {3, 1} the text says "1 of 3", leaves out "first:" and
    // ends with "It is"; with {5, 2} it has "first:" and "They are". Only a single marked message
    // drops the numbers, so {2, 2} still reads "2 of 2".
    const CFailureCase cases[] = {
        {"some of several",
         {5, 2, "/home/me/CSERVE/FCABINET/basket.in/12345.PLX", "Permission denied"},
         "2 of 5 marked messages could not be deleted: Permission denied (first: " FSI
         "12345.PLX" PDI " in " FSI "/home/me/CSERVE/FCABINET/basket.in/" PDI
         "). They are still listed and marked."},
        {"one of several",
         {3, 1, "CSERVE/FCABINET/basket.in/A.plx", "Read-only file system"},
         "1 of 3 marked messages could not be deleted: Read-only file system (" FSI "A.plx" PDI
         " in " FSI "CSERVE/FCABINET/basket.in/" PDI "). It is still listed and marked."},
        {"the only one marked",
         {1, 1, "/m/B.PLX", "Input/output error"},
         "The marked message could not be deleted: Input/output error (" FSI "B.PLX" PDI " in " FSI
         "/m/" PDI "). It is still listed and marked."},
        {"a name that reverses text stays in its isolate",
         {2, 2, "/m/\u202Eevil.PLX", "Permission denied"},
         "2 of 2 marked messages could not be deleted: Permission denied (first: " FSI
         "\u202Eevil.PLX" PDI " in " FSI "/m/" PDI "). They are still listed and marked."},
    };
    for (const CFailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        // EXPECT_EQ lets the loop go on after a mismatch, so one run reports every wrong text,
        // each with its case name from the trace.
        EXPECT_EQ(DeleteFailedText(c.report), c.text);
    }
}

// Unlike Delete, the text names the target directory, passed as the second argument, and not the
// directory the message is in.
TEST(OperationFailureTextsTest, ArchiveKeepsItsFixedTextAndTellsTheRestBelowIt) {
    const std::string first = std::string(ARCHIVE_FAILED_FIRST_LINE) + "\n";
    // Kept apart from the first line because the name-taken cases start with that line alone,
    // without this check.
    const std::string fixed = first + ARCHIVE_FAILED_CHECK + "\n\n";
    // With the flag set, the clash sentence replaces the reason: the report's reason string does
    // not appear after the target directory. The counts choose "first:" and the ending as for
    // Delete, so {4, 3} gives "3 of 4" and "They are".
    const CFailureCase cases[] = {
        {"some of several",
         {5, 2, "/home/me/CSERVE/FCABINET/basket.in/12345.PLX", "No space left on device"},
         fixed + "2 of 5 marked messages could not be archived to " FSI
                 "/home/me/CSERVE/ARCHIVE/" PDI ": No space left on device (first: " FSI
                 "12345.PLX" PDI "). They are still listed and marked."},
        {"the only one marked",
         {1, 1, "/m/basket.in/A.PLX", "Permission denied"},
         fixed + "The marked message could not be archived to " FSI "/home/me/CSERVE/ARCHIVE/" PDI
                 ": Permission denied (" FSI "A.PLX" PDI "). It is still listed and marked."},
        // The directory is there: the clash is said first, not the check of it.
        {"the only one marked, its name taken",
         {1, 1, "/m/basket.in/00012342.PLX", "the archive already holds another file of that name",
          true},
         first + "The archive already holds another file named " FSI "00012342.PLX" PDI
                 ".\n\nThe marked message could not be archived to " FSI
                 "/home/me/CSERVE/ARCHIVE/" PDI ". It is still listed and marked."},
        {"the first of several, its name taken",
         {4, 3, "/m/basket.in/A.PLX", "the archive already holds another file of that name", true},
         first + "The archive already holds another file named " FSI "A.PLX" PDI
                 ".\n\n3 of 4 marked messages could not be archived to " FSI
                 "/home/me/CSERVE/ARCHIVE/" PDI " (first: " FSI "A.PLX" PDI
                 "). They are still listed and marked."},
    };
    for (const CFailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ArchiveFailedText(c.report, "/home/me/CSERVE/ARCHIVE/"), c.text);
    }
}

} // namespace
