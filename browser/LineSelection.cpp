// SPDX-License-Identifier: GPL-3.0-or-later
#include "LineSelection.h"

#include "LineKinds.h"
#include "MailOperations.h"

#include <algorithm>
#include <unordered_set>

namespace {

// Keeps the picks, the anchor and the selected line in step for each way of selecting, and toggles
// marks over the picks; only message lines are ever picked here.
bool IsMessageLine(const CMessageList& list, int index) {
    return list.GetItemData(index)->m_nKind == LINE_MESSAGE;
}

void DropPicks(CMessageList& list) {
    for (int i = 0; i < list.GetCount(); ++i)
        list.SetPicked(i, false);
}

} // namespace

void SelectLine(CMessageList& list, int index, ESelectHow how) {
    switch (how) {
    case ESelectHow::Only:
        DropPicks(list);
        list.SetAnchor(index);
        break;
    case ESelectHow::Range: {
        const int anchor = list.Anchor() >= 0 ? list.Anchor() : std::max(list.GetCurSel(), 0);
        const int first = std::min(anchor, index);
        const int last = std::max(anchor, index);
        for (int i = 0; i < list.GetCount(); ++i)
            list.SetPicked(i, i >= first && i <= last && IsMessageLine(list, i));
        list.SetAnchor(anchor);
        break;
    }
    case ESelectHow::Toggle: {
        // The line selected alone so far joins the picks first.
        const int current = list.GetCurSel();
        // If current were index, picking it here would make the toggle below drop it again.
        if (!list.AnyPicked() && current >= 0 && current != index && IsMessageLine(list, current))
            list.SetPicked(current, true);
        if (IsMessageLine(list, index))
            list.SetPicked(index, !list.GetItemData(index)->m_bPicked);
        list.SetAnchor(index);
        break;
    }
    }
    // Last, since the cases above read the previous selection.
    list.SetCurSel(index);
}

bool TogglePickedMarks(CMessageList& list, CMarkSet& marks) {
    std::unordered_set<const CMessageEntry*> done;
    bool changed = false;
    for (int i = 0; i < list.GetCount(); ++i) {
        const CListLine& line = *list.GetItemData(i);
        if (!line.m_bPicked || line.m_nKind != LINE_MESSAGE || !done.insert(line.m_pEntry).second)
            continue;
        // ToggleMark stands first so that || cannot skip it once changed is true.
        changed = ToggleMark(list, i, marks) || changed;
    }
    return changed;
}
