// SPDX-License-Identifier: GPL-3.0-or-later
#include "MessageList.h"

#include "ResourceIds.h"

#include <algorithm>

namespace {

bool IsNode(std::uint16_t id) {
    switch (id) {
    case IDB_PLUS_ROOT:
    case IDB_MINUS_ROOT:
    case IDB_PLUS:
    case IDB_MINUS:
    case IDB_CORNER:
    case IDB_TEE:
        return true;
    default:
        return false;
    }
}

// The node bitmap of a folder line whose node is in column c.
std::uint16_t NodeGlyph(int c, bool expanded) {
    if (c == 0)
        return expanded ? IDB_MINUS_ROOT : IDB_PLUS_ROOT;
    return expanded ? IDB_MINUS : IDB_PLUS;
}

std::uint16_t FolderGlyph(bool expanded) {
    return expanded ? IDB_FOLDER_OPEN : IDB_FOLDER_CLOSED;
}

std::uint16_t IconGlyph(const CListLine& line) {
    return line.m_bMarked ? std::uint16_t{IDB_MARKED} : line.m_nIcon;
}

// A connector passes through or arrives in a column holding one of these.
bool CarriesConnector(std::uint16_t id) {
    return id == IDB_CORNER || id == IDB_TEE || id == IDB_VLINE || id == IDB_PLUS ||
           id == IDB_MINUS;
}

std::size_t Column(int column) {
    return static_cast<std::size_t>(column);
}

// The row of a new child of a folder line whose node is in column c, given
// the line that follows the parent at the moment of insertion (or null).
void BuildChildRow(CGlyphRow& row, const CListLine* parent, int c, const CListLine* next,
                   bool isFolder, std::uint16_t iconId) {
    if (next == nullptr) {
        for (int j = 0; j <= c; ++j)
            row.push_back(IDB_BLANK);
    } else {
        const int m = CMessageList::NodeColumn(next);
        for (int j = 0; j <= m; ++j) {
            if (!CarriesConnector(next->m_glyphs[Column(j)]))
                row.push_back(IDB_BLANK);
            else if (!(j == m && m == c + 1)) // the next line's own node is not ours
                row.push_back(IDB_VLINE);
        }
        for (int j = m; j < c; ++j)
            row.push_back(IDB_BLANK);
    }
    if (isFolder) {
        row.push_back(NodeGlyph(c + 1, false));
        row.push_back(FolderGlyph(false));
    } else {
        row.push_back(next != nullptr && next->m_pParent == parent ? IDB_TEE : IDB_CORNER);
    }
    if (iconId != 0)
        row.push_back(iconId);
}

// Takes what the new line is and shows it: closed, its mark as the caller
// set it.
void TakeNewLine(CNewLine& item, CListLine* parent) {
    CListLine& line = *item.m_pLine;
    line.m_strText = std::move(item.m_strText);
    line.m_pParent = parent;
    line.m_bFolder = item.m_bIsFolder;
    line.m_bExpanded = false;
    line.m_bMarked = line.m_bMarked && !item.m_bIsFolder;
    line.m_nIcon = item.m_nIconId;
    if (item.m_nIconId != 0)
        line.m_glyphs.back() = IconGlyph(line);
}

} // namespace

bool CMessageList::InsertLine(std::string text, std::uint16_t iconId, bool isFolder,
                              std::unique_ptr<CListLine> line, CListLine* parent) {
    std::vector<CNewLine> one;
    one.push_back(CNewLine{std::move(text), iconId, isFolder, std::move(line)});
    if (parent != nullptr)
        return InsertChildLines(std::move(one), parent);
    InsertTopLevelLines(std::move(one));
    return true;
}

void CMessageList::InsertTopLevelLines(std::vector<CNewLine> lines) {
    std::vector<std::unique_ptr<CListLine>> block;
    block.reserve(lines.size());
    for (CNewLine& item : lines) {
        CListLine& line = *item.m_pLine;
        if (item.m_bIsFolder) {
            line.m_glyphs.push_back(NodeGlyph(0, false));
            line.m_glyphs.push_back(FolderGlyph(false));
        }
        if (item.m_nIconId != 0)
            line.m_glyphs.push_back(item.m_nIconId);
        TakeNewLine(item, nullptr);
        block.push_back(std::move(item.m_pLine));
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
    const int c = NodeColumn(parent);
    ShowExpanded(k, true);

    // Each line would go directly below the parent, so the line that follows
    // the parent when the next one goes in is the one inserted before it.
    const CListLine* next = k + 1 < GetCount() ? GetItemData(k + 1) : nullptr;
    std::vector<std::unique_ptr<CListLine>> block;
    block.reserve(lines.size());
    for (CNewLine& item : lines) {
        CListLine& line = *item.m_pLine;
        BuildChildRow(line.m_glyphs, parent, c, next, item.m_bIsFolder, item.m_nIconId);
        TakeNewLine(item, parent);
        next = &line;
        block.push_back(std::move(item.m_pLine));
    }
    std::reverse(block.begin(), block.end());
    InsertLines(k + 1, std::move(block));
    return true;
}

bool CMessageList::DeleteLine(int index) {
    const int c = NodeColumnAt(index);
    if (c >= 0 && GetItemData(index)->m_glyphs[Column(c)] == IDB_CORNER &&
        NodeColumnAt(index - 1) == c) {
        GetItemData(index - 1)->m_glyphs[Column(c)] = IDB_CORNER;
        LineChanged(index - 1);
        RemoveLines(index, 1);
        return false;
    }
    if (c > 0) {
        const int above = NodeColumnAt(index - 1);
        const int below = NodeColumnAt(index + 1);
        if (above < c && below != c) {
            RemoveLines(index, 1);
            return true;
        }
    }
    RemoveLines(index, 1);
    return false;
}

void CMessageList::DeleteLines(const std::function<bool(const CListLine&)>& dead,
                               bool withParents) {
    const int count = GetCount();
    // The lines not yet removed, each linked to its neighbours as the
    // removals so far leave them: DeleteLine's view of the list.
    std::vector<int> above(static_cast<std::size_t>(count));
    std::vector<int> below(static_cast<std::size_t>(count));
    std::vector<bool> removed(static_cast<std::size_t>(count), false);
    for (int i = 0; i < count; ++i) {
        above[Column(i)] = i - 1;
        below[Column(i)] = i + 1;
    }
    std::vector<int> changed;
    // DeleteLine on line i; answers the line above it when i was its only
    // child, else -1.
    const auto remove = [&](int i) {
        const int up = above[Column(i)];
        const int down = below[Column(i)];
        CListLine& line = *GetItemData(i);
        const int c = NodeColumn(&line);
        int parent = -1;
        if (c >= 0 && line.m_glyphs[Column(c)] == IDB_CORNER && NodeColumnAt(up) == c) {
            GetItemData(up)->m_glyphs[Column(c)] = IDB_CORNER;
            changed.push_back(up);
        } else if (c > 0 && NodeColumnAt(up) < c && NodeColumnAt(down) != c) {
            parent = up;
        }
        removed[Column(i)] = true;
        if (up >= 0)
            below[Column(up)] = down;
        if (down < count)
            above[Column(down)] = up;
        return parent;
    };
    for (int i = 0; i < count; ++i) {
        if (removed[Column(i)] || !dead(*GetItemData(i)))
            continue;
        for (int next = remove(i); withParents && next >= 0;)
            next = remove(next);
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
    std::vector<int> removedBefore(static_cast<std::size_t>(count) + 1, 0);
    for (int i = 0; i < count; ++i)
        removedBefore[Column(i + 1)] = removedBefore[Column(i)] + (removed[Column(i)] ? 1 : 0);
    for (const int index : changed) {
        if (!removed[Column(index)])
            LineChanged(index - removedBefore[Column(index)]);
    }
}

bool CMessageList::CollapseSelected() {
    const int s = GetCurSel();
    return s >= 0 && Collapse(s);
}

bool CMessageList::Collapse(int s) {
    if (!IsExpanded(GetItemData(s)))
        return false;
    const int c = NodeColumnAt(s);
    ShowExpanded(s, false);

    // Only the lines that lie deeper go: an expanded line that has lost its
    // children never takes its next sibling with it.
    int end = s + 1;
    while (end < GetCount() && NodeColumnAt(end) > c)
        ++end;
    RemoveLines(s + 1, end - (s + 1));
    return true;
}

int CMessageList::NodeColumn(const CListLine* line) {
    const CGlyphRow& row = line->m_glyphs;
    for (std::size_t j = 0; j < row.size(); ++j) {
        if (IsNode(row[j]))
            return static_cast<int>(j);
    }
    return -1;
}

void CMessageList::ShowExpanded(int index, bool expanded) {
    CListLine& line = *GetItemData(index);
    line.m_bExpanded = expanded;
    const auto c = Column(NodeColumn(&line));
    line.m_glyphs[c] = NodeGlyph(static_cast<int>(c), expanded);
    line.m_glyphs[c + 1] = FolderGlyph(expanded);
    LineChanged(index);
}

int CMessageList::NodeColumnAt(int index) const {
    return index >= 0 && index < GetCount() ? NodeColumn(GetItemData(index)) : -1;
}

std::uint16_t CMessageList::GetLineIcon(int index) const {
    const CGlyphRow& row = GetItemData(index)->m_glyphs;
    return row.empty() ? 0 : row.back();
}

void CMessageList::SetMarked(int index, bool marked) {
    CListLine& line = *GetItemData(index);
    if (line.m_bFolder || line.m_bMarked == marked)
        return;
    line.m_bMarked = marked;
    if (line.m_nIcon == 0)
        return;
    line.m_glyphs.back() = IconGlyph(line);
    LineChanged(index);
}

std::uint16_t CMessageList::VisibleLineCount() const {
    return LineHeight() == 0
               ? 0
               : static_cast<std::uint16_t>(static_cast<unsigned>(ClientHeight()) / LineHeight());
}
