// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ListLine.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

class ILineListObserver;

// The lines of the browser's list, as a list box holds them: in insertion
// order, with one selected line at most. It owns its lines and frees each
// one as it is removed. It draws nothing itself: a view reads the lines and
// follows every change through its observer. Every index must name a line of
// the list unless an operation says otherwise.
class CGlyphListBox {
public:
    CGlyphListBox() = default;
    CGlyphListBox(const CGlyphListBox&) = delete;
    CGlyphListBox& operator=(const CGlyphListBox&) = delete;
    ~CGlyphListBox();

    // The observer is borrowed; null detaches it.
    void SetObserver(ILineListObserver* observer) { m_pObserver = observer; }

    // Removes every line and the selection.
    void ResetContent();

    [[nodiscard]] int GetCount() const { return static_cast<int>(m_lines.size()); }
    // Counts the times lines went in or out: what is known of the lines'
    // places holds while it stays the same.
    [[nodiscard]] std::uint64_t Changes() const { return m_nChanges; }
    // The lines at the top level (depth 0), counted as they go in and out.
    [[nodiscard]] int TopLevelCount() const { return m_nTopLevel; }
    [[nodiscard]] CListLine* GetItemData(int index) const {
        return m_lines[static_cast<std::size_t>(index)];
    }

    // The selected line, or -1. Inserting lines above it moves it down with
    // its line; removing its line leaves none selected.
    [[nodiscard]] int GetCurSel() const { return m_nCurSel; }
    // Selects the line at index; -1, or an index past the lines, selects none.
    void SetCurSel(int index);
    // Where the selection stood when its line was last removed: the index of
    // the line that took its place (which may be past the last line), moved
    // with the lines as the selection is; -1 once a line is selected again,
    // or when the list is emptied.
    [[nodiscard]] int LostSelection() const { return m_nLostSel; }

    // The line a range of selected lines is taken from, moved with the lines
    // as the selection is; -1 for none, and when its line is removed.
    [[nodiscard]] int Anchor() const { return m_nAnchor; }
    void SetAnchor(int index) { m_nAnchor = index >= 0 && index < GetCount() ? index : -1; }
    // Adds the line at index to the selected lines, or takes it out of them,
    // and shows it so.
    void SetPicked(int index, bool picked);
    // Whether any line is among the selected lines, known without a walk.
    [[nodiscard]] bool AnyPicked() const { return m_nPicked > 0; }
    // The lines from first to last hold every selected line (others too,
    // after some were taken out); {-1, -1} when none is selected. A change
    // of the selected lines walks this span, not the whole list.
    [[nodiscard]] std::pair<int, int> PickedSpan() const {
        return AnyPicked() ? std::pair(m_nPickFirst, m_nPickLast) : std::pair(-1, -1);
    }

protected:
    // Inserts lines (already ordered top to bottom) before index at once;
    // the count as index appends them.
    void InsertLines(int index, std::vector<std::unique_ptr<CListLine>> lines);
    // Removes count lines from index at once.
    void RemoveLines(int index, int count);
    // The index of line, found without walking the list when nothing before
    // it moved since it was last found; -1 when it is not in the list.
    [[nodiscard]] int IndexOf(const CListLine* line) const;
    // Tells the observer that the line at index must be drawn again.
    void LineChanged(int index) const;

private:
    void MoveSelection(int selection);
    // Counts a picked line put in at index, in the span.
    void TakeInPick(int index);
    // Moves the picked span with count lines inserted at index (count > 0)
    // or removed from it (count < 0).
    void ShiftPickedSpan(int index, int count);
    // The index held in place after count lines were inserted at index
    // (count > 0) or removed from it (count < 0); -1 when its line went.
    [[nodiscard]] static int Shifted(int held, int index, int count);

    // Owned: each is freed as it leaves the list. Plain pointers, so that
    // removing lines from a long list moves those below as plain words.
    std::vector<CListLine*> m_lines;
    ILineListObserver* m_pObserver = nullptr;
    int m_nCurSel = -1;
    int m_nLostSel = -1;
    int m_nAnchor = -1;
    std::uint64_t m_nChanges = 0;
    int m_nTopLevel = 0;
    int m_nPicked = 0;    // lines with m_bPicked set
    int m_nPickFirst = 0; // while m_nPicked > 0, the span holding them
    int m_nPickLast = 0;
};
