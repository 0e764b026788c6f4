// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "EntryLines.h"
#include "GlyphListBox.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// A line to be put into the list: its text, its icon (0 for none), whether
// it can be opened itself, and the new line item, whose kind (and entry and
// mark on a message line, message count on a group line) the caller has set.
struct CNewLine {
    std::string m_strText;
    std::uint16_t m_nIconId = 0;
    bool m_bIsFolder = false;
    std::unique_ptr<CListLine> m_pLine;
};

// The browser's tree in a flat line list: each line directly followed by
// the lines below it when it is open. Each line carries its place in the
// tree and its state (ListLine.h), which the list keeps right as lines go in
// and out; what a line looks like is derived from that when it is drawn
// (LineGlyphs.h), so that nothing here is repaired.
class CMessageList : public CGlyphListBox {
public:
    // The deepest line the list takes: its bitmaps still fit a glyph row.
    static constexpr std::uint8_t MAX_DEPTH = 4;

    // Puts lines at the top level, appended at once: the list fill's lines
    // reach the view as one batch.
    void InsertTopLevelLines(std::vector<CNewLine> lines);

    // Puts lines under a folder line, each in turn directly below it as its
    // first line, so that the last of lines ends directly below it; the lines
    // that follow move only once: one expansion reaches the view as one
    // batch. parent must be a line of this list; when it is not a folder
    // line nothing is inserted and false is answered. Throws
    // std::length_error when the lines would lie deeper than MAX_DEPTH.
    bool InsertChildLines(std::vector<CNewLine> lines, CListLine* parent);

    // Removes every line that dead answers true for (a line removed with
    // lines below it must take them too); withParents: also each line that
    // the removals leave without any of the lines it had below it, and so on
    // upwards. The lines that stay move once for each run of removed lines,
    // and each line whose look changes is drawn again: a line left the last
    // of its parent's, and the lines below it.
    void DeleteLines(const std::function<bool(const CListLine&)>& dead, bool withParents);

    // When the line at index is an expanded folder line: closes it, removes
    // every line below it that lies deeper, and answers true. Otherwise
    // changes nothing and answers false.
    bool Collapse(int index);

    // The index of line in the list, or -1. line must be alive.
    [[nodiscard]] int FindLine(const CListLine* line) const { return IndexOf(line); }
    // Marks or clears the line at index and shows it; a folder line carries
    // no mark and is left as it is.
    void SetMarked(int index, bool marked);
    // Marks or clears every message line of entry and shows them, found
    // without walking the list while no line went in or out.
    void SetEntryMarked(const CMessageEntry* entry, bool marked);

private:
    // Opens or closes the folder line at index and draws it so.
    void ShowExpanded(int index, bool expanded);
    // The index after the last line below the line at index.
    [[nodiscard]] int EndOfLinesBelow(int index) const;
    // Each line's place among its siblings, from the top.
    void NumberSiblings();

    CEntryLines m_entryLines;
};
