// SPDX-License-Identifier: GPL-3.0-or-later
#include "MessageList.h"

#include <algorithm>
#include <array>
#include <stdexcept>

namespace {

std::size_t Column(int index) {
    return static_cast<std::size_t>(index);
}

// Takes what the new line is: closed, its mark as the caller set it, at its
// place below parent.
void TakeNewLine(CNewLine& item, CListLine* parent, std::uint32_t siblingIndex, bool last) {
    CListLine& line = *item.m_pLine;
    line.m_strText = std::move(item.m_strText);
    line.m_pParent = parent;
    line.m_nDepth = parent == nullptr ? 0 : static_cast<std::uint8_t>(parent->m_nDepth + 1);
    line.m_nSiblingIndex = siblingIndex;
    line.m_bLast = last;
    line.m_bFolder = item.m_bIsFolder;
    line.m_bExpanded = false;
    line.m_bMarked = line.m_bMarked && !item.m_bIsFolder;
    line.m_nIcon = item.m_nIconId;
}

} // namespace

void CMessageList::InsertTopLevelLines(std::vector<CNewLine> lines) {
    if (lines.empty())
        return;
    // The last top-level line so far stands above the lines it shows.
    CListLine* previous = nullptr;
    for (int i = GetCount() - 1; i >= 0 && previous == nullptr; --i) {
        if (GetItemData(i)->m_nDepth == 0)
            previous = GetItemData(i);
    }
    std::uint32_t next = 0;
    if (previous != nullptr) {
        previous->m_bLast = false;
        next = previous->m_nSiblingIndex + 1;
    }
    std::vector<std::unique_ptr<CListLine>> block;
    block.reserve(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        TakeNewLine(lines[i], nullptr, next++, i + 1 == lines.size());
        block.push_back(std::move(lines[i].m_pLine));
    }
    InsertLines(GetCount(), std::move(block));
}

bool CMessageList::InsertChildLines(std::vector<CNewLine> lines, CListLine* parent) {
    if (!parent->m_bFolder)
        return false;
    const int k = FindLine(parent);
    if (k < 0)
        return false;
    if (lines.empty())
        return true;
    if (parent->m_nDepth >= MAX_DEPTH)
        throw std::length_error("a list line lies at most four levels below the top");
    ShowExpanded(k, true);

    // The lines the parent had move below the new ones.
    const auto count = static_cast<std::uint32_t>(lines.size());
    const int end = EndOfLinesBelow(k);
    for (int i = k + 1; i < end; ++i) {
        if (GetItemData(i)->m_pParent == parent)
            GetItemData(i)->m_nSiblingIndex += count;
    }
    const bool hadLines = end > k + 1;
    std::vector<std::unique_ptr<CListLine>> block;
    block.reserve(lines.size());
    // Each went in directly below the parent: the last one stands first.
    std::uint32_t place = 0;
    for (auto item = lines.rbegin(); item != lines.rend(); ++item, ++place) {
        TakeNewLine(*item, parent, place, place + 1 == count && !hadLines);
        block.push_back(std::move(item->m_pLine));
    }
    InsertLines(k + 1, std::move(block));
    return true;
}

void CMessageList::DeleteLines(const std::function<bool(const CListLine&)>& dead,
                               bool withParents) {
    const int count = GetCount();
    std::vector<bool> removed(Column(count), false);
    bool any = false;
    for (int i = 0; i < count; ++i) {
        removed[Column(i)] = dead(*GetItemData(i));
        any = any || removed[Column(i)];
    }
    if (!any)
        return;

    // From the bottom up, a line meets the lines below it and its later
    // siblings before itself. For each depth: whether a line of it was met,
    // and whether one that stays was, since the last line less deep.
    std::array<bool, MAX_DEPTH + 2> met{};
    std::array<bool, MAX_DEPTH + 2> kept{};
    std::vector<int> nowLast;
    for (int i = count - 1; i >= 0; --i) {
        CListLine& line = *GetItemData(i);
        const std::size_t depth = line.m_nDepth;
        if (withParents && met[depth + 1] && !kept[depth + 1])
            removed[Column(i)] = true;
        std::fill(met.begin() + static_cast<std::ptrdiff_t>(depth) + 1, met.end(), false);
        std::fill(kept.begin() + static_cast<std::ptrdiff_t>(depth) + 1, kept.end(), false);
        met[depth] = true;
        if (removed[Column(i)])
            continue;
        if (!kept[depth] && !line.m_bLast) {
            line.m_bLast = true;
            nowLast.push_back(i);
        }
        kept[depth] = true;
    }

    // The runs of removed lines go from the bottom up, so that the indices
    // above each stay right.
    for (int end = count; end > 0;) {
        if (!removed[Column(end - 1)]) {
            --end;
            continue;
        }
        int first = end - 1;
        while (first > 0 && removed[Column(first - 1)])
            --first;
        RemoveLines(first, end - first);
        end = first;
    }
    NumberSiblings();

    std::vector<int> removedBefore(Column(count) + 1, 0);
    for (int i = 0; i < count; ++i)
        removedBefore[Column(i + 1)] = removedBefore[Column(i)] + (removed[Column(i)] ? 1 : 0);
    for (const int before : nowLast) {
        // The line's node turns into a corner; below a line deeper than the
        // top, the connector that led past its lines to a later sibling goes.
        const int index = before - removedBefore[Column(before)];
        const int end = GetItemData(index)->m_nDepth > 0 ? EndOfLinesBelow(index) : index + 1;
        for (int i = index; i < end; ++i)
            LineChanged(i);
    }
}

bool CMessageList::Collapse(int s) {
    if (!GetItemData(s)->m_bExpanded)
        return false;
    ShowExpanded(s, false);
    // Only the lines that lie deeper go: an expanded line that has lost its
    // children never takes its next sibling with it.
    RemoveLines(s + 1, EndOfLinesBelow(s) - (s + 1));
    return true;
}

void CMessageList::ShowExpanded(int index, bool expanded) {
    GetItemData(index)->m_bExpanded = expanded;
    LineChanged(index);
}

int CMessageList::EndOfLinesBelow(int index) const {
    const std::uint8_t depth = GetItemData(index)->m_nDepth;
    int end = index + 1;
    while (end < GetCount() && GetItemData(end)->m_nDepth > depth)
        ++end;
    return end;
}

void CMessageList::NumberSiblings() {
    // Lines below a line follow it directly: the count of a depth starts
    // again below each line less deep.
    std::array<std::uint32_t, MAX_DEPTH + 2> next{};
    for (int i = 0; i < GetCount(); ++i) {
        CListLine& line = *GetItemData(i);
        const std::size_t depth = line.m_nDepth;
        line.m_nSiblingIndex = next[depth]++;
        std::fill(next.begin() + static_cast<std::ptrdiff_t>(depth) + 1, next.end(), 0U);
    }
}

void CMessageList::SetMarked(int index, bool marked) {
    CListLine& line = *GetItemData(index);
    if (line.m_bFolder || line.m_bMarked == marked)
        return;
    line.m_bMarked = marked;
    if (line.m_nIcon != 0)
        LineChanged(index);
}

void CMessageList::SetEntryMarked(const CMessageEntry* entry, bool marked) {
    for (const CEntryLines::CPlace& place : m_entryLines.Of(*this, entry))
        SetMarked(place.second, marked);
}
