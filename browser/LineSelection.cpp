// SPDX-License-Identifier: GPL-3.0-or-later
#include "LineSelection.h"

#include "LineKinds.h"

#include <algorithm>
#include <unordered_set>
#include <vector>

namespace {

// Keeps the picks, the anchor and the selected line in step for each way of selecting, and toggles
// marks over the picks; only message lines are ever picked here.
bool IsMessageLine(const CMessageList& list, int index) {
    return list.GetItemData(index)->m_nKind == LINE_MESSAGE;
}

// Picks the message lines from first to last and no others. Only the span
// that held picks and the new one are walked: a step of the selection in a
// long list costs what changes, not the list's length.
void PickOnly(CMessageList& list, int first, int last) {
    const auto [pickedFirst, pickedLast] = list.PickedSpan();
    int from = first;
    int to = last;
    if (pickedFirst >= 0) {
        from = from >= 0 ? std::min(from, pickedFirst) : pickedFirst;
        to = std::max(to, pickedLast);
    }
    to = std::min(to, list.GetCount() - 1);
    for (int i = std::max(from, 0); i <= to; ++i)
        list.SetPicked(i, i >= first && i <= last && IsMessageLine(list, i));
}

} // namespace

void SelectLine(CMessageList& list, int index, ESelectHow how) {
    switch (how) {
    case ESelectHow::Only:
        PickOnly(list, -1, -2); // an empty range: every pick dropped
        list.SetAnchor(index);
        break;
    case ESelectHow::Range: {
        const int anchor = list.Anchor() >= 0 ? list.Anchor() : std::max(list.GetCurSel(), 0);
        const int first = std::min(anchor, index);
        const int last = std::max(anchor, index);
        PickOnly(list, first, last);
        list.SetAnchor(anchor);
        break;
    }
    case ESelectHow::Toggle: {
        // The line selected alone so far joins the picks first.
        const int current = list.GetCurSel();
        if (!list.AnyPicked() && current >= 0 && current != index && IsMessageLine(list, current))
            list.SetPicked(current, true);
        if (IsMessageLine(list, index))
            list.SetPicked(index, !list.GetItemData(index)->m_bPicked);
        list.SetAnchor(index);
        break;
    }
    }
    list.SetCurSel(index);
}

bool TogglePickedMarks(CMessageList& list, CMarkSet& marks) {
    // Only the span that holds the picks is walked, and the marks taken out
    // go together: Shift+End over a long list and Space stay quick.
    const auto [first, last] = list.PickedSpan();
    std::unordered_set<const CMessageEntry*> done;
    std::vector<CMessageEntry*> marking;
    std::unordered_set<const CMessageEntry*> clearing;
    for (int i = std::max(first, 0); i <= last; ++i) {
        const CListLine& line = *list.GetItemData(i);
        if (!line.m_bPicked || line.m_nKind != LINE_MESSAGE || !done.insert(line.m_pEntry).second)
            continue;
        if (line.m_bMarked)
            clearing.insert(line.m_pEntry);
        else
            marking.push_back(line.m_pEntry);
    }
    for (CMessageEntry* entry : marking) {
        marks.Add(entry);
        list.SetEntryMarked(entry, true);
    }
    marks.RemoveAll(clearing);
    for (const CMessageEntry* entry : clearing)
        list.SetEntryMarked(entry, false);
    return !marking.empty() || !clearing.empty();
}
