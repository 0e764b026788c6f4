// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "GlyphListBox.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// A line to be put under a folder line: its text, its icon (0 for none),
// whether it can be opened itself, and the new line item, whose kind (and
// entry and mark, on a message line) the caller has set.
struct CNewLine {
    std::string m_strText;
    std::uint16_t m_nIconId = 0;
    bool m_bIsFolder = false;
    std::unique_ptr<CListLine> m_pLine;
};

// The browser's tree, kept in the bitmap rows of a flat line list: each line
// is a prefix of blank or vertical-line columns, a node column (plus or
// minus box, tee or corner), a folder on folder lines, and an icon. Each
// line holds its state (ListLine.h) and the list draws the node, the folder
// and the icon from it: an expanded folder line shows a minus box and an
// open folder, and its children follow it directly; a marked line shows the
// tick in place of its icon.
class CMessageList : public CGlyphListBox {
public:
    // Puts a line into the list with the bitmaps of its place: a top-level
    // line (parent null) at the end, a child directly below its parent as
    // its first child. parent must be a line of this list; when it is not a
    // folder line nothing is inserted and false is answered.
    bool InsertLine(std::string text, std::uint16_t iconId, bool isFolder,
                    std::unique_ptr<CListLine> line, CListLine* parent);

    // The same as InsertLine for each of lines in turn under parent, so that
    // the last one ends directly below it, but moving the lines that follow
    // only once: one expansion reaches the view as one batch.
    bool InsertChildLines(std::vector<CNewLine> lines, CListLine* parent);

    // The same as InsertLine for each of lines in turn at the top level,
    // appended at once: the list fill's lines reach the view as one batch.
    void InsertTopLevelLines(std::vector<CNewLine> lines);

    // Removes the line and keeps the connectors right: a last child makes
    // the sibling just above it the last. True when the line was the only
    // child of the line just above it, which the caller then removes too.
    bool DeleteLine(int index) override;

    // Removes every line that dead answers true for, as DeleteLine on each
    // in turn from the top would; withParents: also each line that a removal
    // leaves without a child (DeleteLine answered true), and so on upwards.
    // The lines that stay move once for each run of removed lines, not once
    // for each line.
    void DeleteLines(const std::function<bool(const CListLine&)>& dead, bool withParents);

    // When the line at index is an expanded folder line: closes it, removes
    // every line below it that lies deeper, and answers true. Otherwise
    // changes nothing and answers false.
    bool Collapse(int index);
    // Collapse on the selected line; false when none is selected.
    bool CollapseSelected();

    // The index of line in the list, or -1. line must be alive.
    [[nodiscard]] int FindLine(const CListLine* line) const { return IndexOf(line); }
    // The column of the first node bitmap in the line's row, or -1.
    [[nodiscard]] static int NodeColumn(const CListLine* line);
    // True when the line is an expanded folder line.
    [[nodiscard]] static bool IsExpanded(const CListLine* line) { return line->m_bExpanded; }
    // The last bitmap of a line's row (its icon, or the tick).
    [[nodiscard]] std::uint16_t GetLineIcon(int index) const;
    // Marks or clears the line at index and shows it; a folder line carries
    // no mark and is left as it is.
    void SetMarked(int index, bool marked);

    // Whole lines that fit the shown area.
    [[nodiscard]] std::uint16_t VisibleLineCount() const;

private:
    // The node column of the line at index, or -1 when there is none.
    [[nodiscard]] int NodeColumnAt(int index) const;
    // Opens or closes the folder line at index and draws it so.
    void ShowExpanded(int index, bool expanded);
};
