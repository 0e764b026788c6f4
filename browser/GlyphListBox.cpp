// SPDX-License-Identifier: GPL-3.0-or-later
#include "GlyphListBox.h"

#include "LineListObserver.h"

#include <algorithm>
#include <cstddef>

// Holds the lines as owned pointers and carries the positions that refer to them (selection, lost
// selection, anchor, picked span) through each insertion and removal. The observer is told before
// the lines change and again after, and a moved selection is reported last, once the lines are in
// place. The destructor frees the lines without telling the observer.
CGlyphListBox::~CGlyphListBox() {
    for (CListLine* line : m_lines)
        delete line;
}

void CGlyphListBox::ResetContent() {
    if (m_pObserver != nullptr)
        m_pObserver->OnAboutToReset();
    for (CListLine* line : m_lines)
        delete line;
    m_lines.clear();
    ++m_nChanges;
    m_nTopLevel = 0;
    m_nPicked = 0;
    const int previous = m_nCurSel;
    m_nCurSel = -1;
    m_nLostSel = -1;
    m_nAnchor = -1;
    if (m_pObserver != nullptr) {
        // The old selection is reported only after the reset, when its index no longer names a
        // line.
        m_pObserver->OnReset();
        if (previous != -1)
            m_pObserver->OnSelectionChanged(previous, -1);
    }
}

void CGlyphListBox::SetCurSel(int index) {
    MoveSelection(index >= 0 && index < GetCount() ? index : -1);
    // Selecting none keeps the lost place; only a real selection clears it.
    if (m_nCurSel >= 0)
        m_nLostSel = -1;
}

void CGlyphListBox::SetPicked(int index, bool picked) {
    CListLine& line = *GetItemData(index);
    if (line.m_bPicked == picked)
        return;
    line.m_bPicked = picked;
    // With nothing picked the stored ends are stale, so the first pick starts a new span. Taking a
    // pick out never narrows it.
    if (picked && m_nPicked == 0) {
        m_nPickFirst = m_nPickLast = index;
    } else if (picked) {
        m_nPickFirst = std::min(m_nPickFirst, index);
        m_nPickLast = std::max(m_nPickLast, index);
    }
    m_nPicked += picked ? 1 : -1;
    LineChanged(index);
}

int CGlyphListBox::Shifted(int held, int index, int count) {
    if (held < index)
        return held;
    if (count > 0)
        return held + count;
    return held >= index - count ? held + count : -1;
}

void CGlyphListBox::InsertLines(int index, std::vector<std::unique_ptr<CListLine>> lines) {
    if (lines.empty())
        return;
    const int count = static_cast<int>(lines.size());
    if (m_pObserver != nullptr)
        m_pObserver->OnLinesAboutToBeInserted(index, count);
    // Room first: should it fail, the new lines are still the caller's.
    const auto first = m_lines.insert(m_lines.begin() + index, lines.size(), nullptr);
    ++m_nChanges;
    // The old span must move first, since the new picks are then merged in at their final indices.
    ShiftPickedSpan(index, count);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i]->m_bPicked)
            TakeInPick(index + static_cast<int>(i));
        m_nTopLevel += lines[i]->m_nDepth == 0 ? 1 : 0;
        first[static_cast<std::ptrdiff_t>(i)] = lines[i].release();
    }
    if (m_pObserver != nullptr)
        m_pObserver->OnLinesInserted();
    // A line inserted exactly at the selected index pushes the selection down too.
    if (m_nCurSel >= index)
        MoveSelection(m_nCurSel + count);
    m_nLostSel = Shifted(m_nLostSel, index, count);
    m_nAnchor = Shifted(m_nAnchor, index, count);
}

void CGlyphListBox::RemoveLines(int index, int count) {
    if (count <= 0)
        return;
    if (m_pObserver != nullptr)
        m_pObserver->OnLinesAboutToBeRemoved(index, count);
    const auto first = m_lines.begin() + index;
    for (auto line = first; line != first + count; ++line) {
        // The pick count drops before the span is shifted, so a span whose last pick went is left
        // alone.
        m_nPicked -= (*line)->m_bPicked ? 1 : 0;
        m_nTopLevel -= (*line)->m_nDepth == 0 ? 1 : 0;
        delete *line;
    }
    m_lines.erase(first, first + count);
    ++m_nChanges;
    ShiftPickedSpan(index, -count);
    if (m_pObserver != nullptr)
        m_pObserver->OnLinesRemoved();
    // Unlike the anchor, a lost place among the removed lines is kept: a lost 6 becomes 4 when
    // three lines go from 4.
    if (m_nLostSel >= index)
        m_nLostSel = std::max(m_nLostSel - count, index);
    m_nAnchor = Shifted(m_nAnchor, index, -count);
    if (m_nCurSel >= index + count) {
        MoveSelection(m_nCurSel - count);
    } else if (m_nCurSel >= index) {
        // Set before the selection moves, so that the observer can already read the lost place
        // when told.
        m_nLostSel = index;
        MoveSelection(-1);
    }
}

void CGlyphListBox::TakeInPick(int index) {
    m_nPickFirst = m_nPicked == 0 ? index : std::min(m_nPickFirst, index);
    m_nPickLast = m_nPicked == 0 ? index : std::max(m_nPickLast, index);
    ++m_nPicked;
}

void CGlyphListBox::ShiftPickedSpan(int index, int count) {
    if (m_nPicked == 0)
        return;
    // The span's ends move with the lines; an end whose line went stays at
    // the place the lines after it took, which still holds every pick.
    if (count > 0) {
        m_nPickFirst = Shifted(m_nPickFirst, index, count);
        m_nPickLast = m_nPickLast >= index ? m_nPickLast + count : m_nPickLast;
        return;
    }
    const auto kept = [index, count](int held) {
        return held < index ? held : std::max(held + count, index);
    };
    // Removing three lines at 1 turns the span 2 to 9 into 1 to 6.
    m_nPickFirst = kept(m_nPickFirst);
    m_nPickLast = std::max(kept(m_nPickLast), m_nPickFirst);
}

// A hint counts only if its slot really holds the line. One miss renumbers the whole list, so
// later lookups are direct until lines move. The line must still be alive, as its hint is read
// first.
int CGlyphListBox::IndexOf(const CListLine* line) const {
    const auto trusted = [this, line] {
        const std::size_t hint = line->m_nIndexHint;
        return hint < m_lines.size() && m_lines[hint] == line;
    };
    if (!trusted()) {
        for (std::size_t i = 0; i < m_lines.size(); ++i)
            m_lines[i]->m_nIndexHint = static_cast<std::uint32_t>(i);
        if (!trusted())
            return -1;
    }
    return static_cast<int>(line->m_nIndexHint);
}

void CGlyphListBox::LineChanged(int index) const {
    if (m_pObserver != nullptr)
        m_pObserver->OnLineChanged(index);
}

void CGlyphListBox::MoveSelection(int selection) {
    const int previous = m_nCurSel;
    if (previous == selection)
        return;
    // Stored before the call, so the observer reads the new selection from the list.
    m_nCurSel = selection;
    if (m_pObserver != nullptr)
        m_pObserver->OnSelectionChanged(previous, selection);
}
