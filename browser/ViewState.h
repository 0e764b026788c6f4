// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "EntryList.h"
#include "MarkSet.h"
#include "MessageList.h"

#include <functional>
#include <string>
#include <unordered_set>
#include <vector>

// What the browser's list shows and the marks hold, kept across a new scan:
// the open lines, the selected line and the picked ones, each by what it
// stands for (a correspondent's name, a group of a name, a message file's
// path under its group), the first line in view, and the marked message
// files by path. A new list of the same store gets back whatever of it
// still exists there.
class CViewState {
public:
    // Takes the state of list and marks, and top, the first line in view
    // (-1 for none); both may change afterwards.
    CViewState(const CMessageList& list, const CMarkSet& marks, int top = -1);

    // Marks, in the order they were marked, the entries whose files were
    // marked. marks must hold none of entries yet.
    void RestoreMarks(const CEntryList& entries, CMarkSet& marks) const;
    // Opens the lines that were open, from the top, with open (which must
    // put a line's children directly below it), then selects the line that
    // was selected, or the nearest of its parents still listed, or else the
    // line at the same place; picks the picked lines still listed.
    void RestoreLines(CMessageList& list, const std::function<void(int line)>& open) const;
    // Where the line that was first in view stands in list now; -1 when it
    // is no longer listed (or none was), and the view shows the selection.
    [[nodiscard]] int TopLine(const CMessageList& list) const;

private:
    [[nodiscard]] static std::string KeyOf(const CListLine& line);
    void RestoreSelection(CMessageList& list) const;

    std::unordered_set<std::string> m_open;
    // The selected line's key and those of its parents, nearest first.
    std::vector<std::string> m_selected;
    int m_nSelectedIndex = -1;
    std::string m_strTop; // the first line in view's key, empty for none
    std::unordered_set<std::string> m_picked;
    std::vector<std::string> m_markedPaths; // in marking order
};
