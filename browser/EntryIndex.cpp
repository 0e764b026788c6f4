/*
 * Groups the entries of a list by correspondent name in one pass, so that From and SentTo need
 * only a hash lookup. The constructor files each entry under its sender and its first recipient
 * through Add, which also records the order in which names first appear, for Names to return. An
 * entry sent to its own sender stands in both lists of that name.
 */
#include "EntryIndex.h"

namespace {

constexpr unsigned ENTRIES_PER_PUMP = 10;

} // namespace

CEntryIndex::CEntryIndex(const CEntryList& entries, IPump& pump) {
    CPumpCounter counter(pump, ENTRIES_PER_PUMP);
    for (const auto& entry : entries) {
        counter.Step();
        const CMessageHeader& header = *entry->m_pHeader;
        Add(header.m_strFromName).from.push_back(entry.get());
        // Only the first recipient counts.
        if (!header.m_recipients.empty())
            Add(header.m_recipients.front()->m_strName).sentTo.push_back(entry.get());
    }
}

// try_emplace leaves a known name's lists untouched, so each name enters m_order once.
CEntryIndex::CNameEntries& CEntryIndex::Add(std::string_view name) {
    const auto [place, added] = m_names.try_emplace(name);
    if (added)
        m_order.push_back(name);
    return place->second;
}

std::vector<std::string> CEntryIndex::Names() const {
    return {m_order.begin(), m_order.end()};
}

const CEntryIndex::CNameEntries* CEntryIndex::Find(std::string_view name) const {
    const auto found = m_names.find(name);
    return found == m_names.end() ? nullptr : &found->second;
}

// An unknown name gets a shared empty vector, so callers need no null test.
const std::vector<CMessageEntry*>& CEntryIndex::From(std::string_view name) const {
    static const std::vector<CMessageEntry*> none;
    const CNameEntries* entries = Find(name);
    return entries != nullptr ? entries->from : none;
}

const std::vector<CMessageEntry*>& CEntryIndex::SentTo(std::string_view name) const {
    static const std::vector<CMessageEntry*> none;
    const CNameEntries* entries = Find(name);
    return entries != nullptr ? entries->sentTo : none;
}
