/*
 * Turns a flat list of message entries into the lines of a fully opened tree, each with its depth.
 * The index supplies the correspondents, a sink collects their names in display order, and for
 * each name up to two groups are appended with their messages. Message lines point to the given
 * entries, which must therefore outlive the result.
 */
#include "CorrespondentTree.h"

#include "EntryIndex.h"
#include "LineKinds.h"
#include "LineTexts.h"
#include "ListFill.h"
#include "Sorting.h"

namespace {

// Takes the fill's top-level lines in the order it gives them.
class CNameSink final : public ILineSink {
public:
    void InsertTopLevelLine(const std::string& text, std::uint16_t, bool, std::uint16_t) override {
        m_names.push_back(text);
    }
    std::vector<std::string> m_names;
};

// Takes the entries by value, so that sorting them leaves the caller's list alone. An empty group
// adds no heading either.
void AddGroup(std::vector<CTreeLine>& lines, std::uint16_t kind, std::string text,
              std::vector<CMessageEntry*> entries, IPump& pump) {
    if (entries.empty())
        return;
    lines.push_back({1, kind, std::move(text), nullptr});
    // Oldest first, as the browser sorts them; it shows them the other way up.
    SortEntriesByDate(entries, pump);
    for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry)
        lines.push_back({2, LINE_MESSAGE, MessageLineText(*(*entry)->m_pHeader), *entry});
}

} // namespace

std::vector<CTreeLine> BuildOpenTree(const CEntryList& entries) {
    CNoPump pump;
    const CEntryIndex index(entries, pump);
    CNameSink sink;
    FillCorrespondentLines(index.Names(), sink, pump);
    std::vector<CTreeLine> lines;
    for (const std::string& name : sink.m_names) {
        lines.push_back({0, LINE_CORRESPONDENT, name, nullptr});
        AddGroup(lines, LINE_FROM, FromLineText(name), index.From(name), pump);
        AddGroup(lines, LINE_SENT_TO, SentToLineText(name), index.SentTo(name), pump);
    }
    return lines;
}
