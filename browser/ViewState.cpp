// SPDX-License-Identifier: GPL-3.0-or-later
#include "ViewState.h"

#include "LineKinds.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>

// Lines and marked messages are remembered by keys and paths instead of pointers, so they can be
// found again in a list built from new entries.
CViewState::CViewState(const CMessageList& list, const CMarkSet& marks, int top) {
    for (int i = 0; i < list.GetCount(); ++i) {
        const CListLine& line = *list.GetItemData(i);
        if (line.m_bExpanded)
            m_open.insert(KeyOf(line));
        if (line.m_bPicked)
            m_picked.insert(KeyOf(line));
    }
    m_nSelectedIndex = list.GetCurSel();
    // Collects the selected line first and then its parents outwards, for a message its group and
    // then the correspondent. RestoreSelection takes this order as the order of preference.
    if (m_nSelectedIndex >= 0) {
        for (const CListLine* line = list.GetItemData(m_nSelectedIndex); line != nullptr;
             line = line->m_pParent)
            m_selected.push_back(KeyOf(*line));
    }
    // A top outside the list leaves m_strTop empty, and TopLine then answers -1.
    if (top >= 0 && top < list.GetCount())
        m_strTop = KeyOf(*list.GetItemData(top));
    for (const CMessageEntry* entry : marks.Entries())
        m_markedPaths.push_back(entry->Path());
}

std::string CViewState::KeyOf(const CListLine& line) {
    // A kind letter, the correspondent's name, and a message's path: a
    // message shows under both groups of one name when it is from and to it.
    std::string key;
    // For a correspondent Ann the keys are "CAnn" for her line, "FAnn" and "SAnn" for her groups,
    // and "MFAnn", a NUL and the path for a message in the first group.
    switch (line.m_nKind) {
    case LINE_CORRESPONDENT:
        key.append(1, 'C').append(line.m_strText);
        break;
    case LINE_FROM:
    case LINE_SENT_TO:
        // The name comes from the parent, so a group line must have a correspondent line above it.
        key.append(1, line.m_nKind == LINE_FROM ? 'F' : 'S').append(line.m_pParent->m_strText);
        break;
    case LINE_MESSAGE:
        // The NUL marks where the name ends, as a path cannot contain one; without it a name and
        // path could run together into another pair's key.
        key.append(1, 'M').append(KeyOf(*line.m_pParent)).append(1, '\0');
        if (line.m_pEntry != nullptr)
            key.append(line.m_pEntry->Directory()).append(line.m_pEntry->FileName());
        break;
    default:
        break;
    }
    return key;
}

void CViewState::RestoreMarks(const CEntryList& entries, CMarkSet& marks) const {
    if (m_markedPaths.empty())
        return;
    // The views point into the strings of m_markedPaths, which stay unchanged while the map is in
    // use.
    std::unordered_map<std::string_view, CMessageEntry*> marked;
    for (const std::string& path : m_markedPaths)
        marked.emplace(path, nullptr);
    std::string path;
    for (CMessageEntry* entry : entries) {
        path.assign(entry->Directory()).append(entry->FileName());
        const auto found = marked.find(path);
        if (found != marked.end())
            found->second = entry;
    }
    // Walking the saved paths instead of the entries adds the marks in their saved order. A path
    // without an entry still maps to null and is skipped.
    for (const std::string& path : m_markedPaths) {
        if (CMessageEntry* entry = marked.at(path))
            marks.Add(entry);
    }
}

void CViewState::RestoreLines(CMessageList& list, const std::function<void(int line)>& open) const {
    if (!m_open.empty()) {
        // Children go in directly below their line: a walk from the top
        // meets them next, and opens them in turn.
        for (int i = 0; i < list.GetCount(); ++i) {
            const CListLine& line = *list.GetItemData(i);
            if (line.m_bFolder && !line.m_bExpanded && m_open.contains(KeyOf(line)))
                open(i);
        }
    }
    // Picks follow the opening, since a message line can be picked only once it is in the list.
    if (!m_picked.empty()) {
        for (int i = 0; i < list.GetCount(); ++i) {
            if (list.GetItemData(i)->m_nKind == LINE_MESSAGE &&
                m_picked.contains(KeyOf(*list.GetItemData(i))))
                list.SetPicked(i, true);
        }
    }
    RestoreSelection(list);
}

void CViewState::RestoreSelection(CMessageList& list) const {
    if (m_nSelectedIndex < 0 || list.GetCount() == 0)
        return;
    // The nearest of the wanted lines found: its place in m_selected.
    std::size_t best = m_selected.size();
    // When neither the line nor a parent is found, the old position counts, limited to the last
    // line: index 9 in a list of 6 gives 5.
    int bestLine = std::min(m_nSelectedIndex, list.GetCount() - 1);
    // Each hit shrinks the range searched afterwards, so only a nearer relative replaces it. For a
    // message the correspondent gives place 2, the group 1 and the message itself 0, which ends
    // the walk.
    for (int i = 0; i < list.GetCount() && best > 0; ++i) {
        const auto found =
            std::find(m_selected.begin(), m_selected.begin() + static_cast<std::ptrdiff_t>(best),
                      KeyOf(*list.GetItemData(i)));
        if (found != m_selected.begin() + static_cast<std::ptrdiff_t>(best)) {
            best = static_cast<std::size_t>(found - m_selected.begin());
            bestLine = i;
        }
    }
    list.SetCurSel(bestLine);
}

int CViewState::TopLine(const CMessageList& list) const {
    // An empty key would match a line of a kind that KeyOf does not name, so it counts as no line.
    if (m_strTop.empty())
        return -1;
    for (int i = 0; i < list.GetCount(); ++i) {
        if (KeyOf(*list.GetItemData(i)) == m_strTop)
            return i;
    }
    return -1;
}
