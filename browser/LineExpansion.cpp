#include "LineExpansion.h"

#include "EntryIndex.h"
#include "LineKinds.h"
#include "LineTexts.h"
#include "ListFill.h"
#include "MarkSet.h"
#include "MessageList.h"
#include "ResourceIds.h"
#include "Sorting.h"

#include <memory>
#include <vector>

namespace {

// Takes the list fill's lines, so that they go into the list in one batch.
class CLineCollector final : public ILineSink {
public:
    void InsertTopLevelLine(const std::string& text, std::uint16_t iconId, bool isFolder,
                            std::uint16_t kind) override {
        auto line = std::make_unique<CListLine>();
        line->m_nKind = kind;
        m_lines.push_back({text, iconId, isFolder, std::move(line)});
    }
    std::vector<CNewLine> Take() { return std::move(m_lines); }

private:
    std::vector<CNewLine> m_lines;
};

std::unique_ptr<CListLine> NewLine(std::uint16_t kind, CMessageEntry* entry = nullptr) {
    auto line = std::make_unique<CListLine>();
    line->m_nKind = kind;
    line->m_pEntry = entry;
    return line;
}

int Insert(CMessageList& list, std::vector<CNewLine> lines, CListLine& parent) {
    const int count = static_cast<int>(lines.size());
    return list.InsertChildLines(std::move(lines), &parent) ? count : 0;
}

} // namespace

void FillCorrespondents(CMessageList& list, const CEntryIndex& index, IPump& pump) {
    CLineCollector lines;
    FillCorrespondentLines(index.Names(), lines, pump);
    list.InsertTopLevelLines(lines.Take());
}

int ExpandCorrespondent(CMessageList& list, CListLine& line, const CEntryIndex& index) {
    const std::string& name = line.m_strText;
    std::vector<CNewLine> groups;
    // Each goes in directly below the correspondent: the later one on top.
    if (!index.SentTo(name).empty())
        groups.push_back({SentToLineText(name), IDB_ARROW_LEFT, true, NewLine(LINE_SENT_TO)});
    if (!index.From(name).empty())
        groups.push_back({FromLineText(name), IDB_ARROW_RIGHT, true, NewLine(LINE_FROM)});
    return Insert(list, std::move(groups), line);
}

int ExpandGroup(CMessageList& list, CListLine& line, const CEntryIndex& index,
                const CMarkSet& marks, IPump& pump, const std::function<void()>& beforeSort) {
    if (line.m_pParent == nullptr)
        return 0;
    const std::string& name = line.m_pParent->m_strText;
    std::vector<CMessageEntry*> entries =
        line.m_nKind == LINE_SENT_TO ? index.SentTo(name) : index.From(name);
    if (entries.empty())
        return 0;
    beforeSort();
    SortEntriesByDate(entries, pump);

    std::vector<CNewLine> messages;
    messages.reserve(entries.size());
    for (CMessageEntry* entry : entries) {
        auto message = NewLine(LINE_MESSAGE, entry);
        message->m_bMarked = marks.Contains(entry);
        messages.push_back(
            {MessageLineText(*entry->m_pHeader), IDB_MESSAGE, false, std::move(message)});
    }
    return Insert(list, std::move(messages), line);
}
