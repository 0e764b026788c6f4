// SPDX-License-Identifier: GPL-3.0-or-later
#include "EntryIndex.h"

namespace {

constexpr unsigned ENTRIES_PER_PUMP = 10;

} // namespace

CEntryIndex::CEntryIndex(const CEntryList& entries, IPump& pump) {
    CPumpCounter counter(pump, ENTRIES_PER_PUMP);
    for (CMessageEntry* entry : entries) {
        counter.Step();
        Add(entry->FromName()).m_from.push_back(entry);
        // Only the first recipient counts.
        if (entry->HasRecipient())
            Add(entry->RecipientName()).m_sentTo.push_back(entry);
    }
}

CEntryIndex::CNameEntries& CEntryIndex::Add(std::string_view name) {
    const auto [place, added] = m_names.try_emplace(name);
    if (added)
        m_order.push_back(name);
    return place->second;
}

void CEntryIndex::Remove(const std::unordered_set<const CMessageEntry*>& gone) {
    std::unordered_set<std::string_view> touched;
    for (const CMessageEntry* entry : gone) {
        touched.insert(entry->FromName());
        if (entry->HasRecipient())
            touched.insert(entry->RecipientName());
    }
    const auto isGone = [&gone](const CMessageEntry* entry) { return gone.contains(entry); };
    for (const std::string_view name : touched) {
        auto node = m_names.extract(name);
        if (node.empty())
            continue;
        std::erase_if(node.mapped().m_from, isGone);
        std::erase_if(node.mapped().m_sentTo, isGone);
        if (node.mapped().m_from.empty() && node.mapped().m_sentTo.empty())
            continue;
        // The key may view the name inside a gone entry.
        node.key() = KeptName(node.mapped());
        m_names.insert(std::move(node));
    }
    std::vector<std::string_view> order;
    order.reserve(m_order.size());
    for (const std::string_view name : m_order) {
        const auto found = m_names.find(name);
        if (found != m_names.end())
            order.push_back(found->first);
    }
    m_order = std::move(order);
}

std::string_view CEntryIndex::KeptName(const CNameEntries& entries) {
    if (!entries.m_from.empty())
        return entries.m_from.front()->FromName();
    return entries.m_sentTo.front()->RecipientName();
}

std::vector<std::string> CEntryIndex::Names() const {
    return {m_order.begin(), m_order.end()};
}

const CEntryIndex::CNameEntries* CEntryIndex::Find(std::string_view name) const {
    const auto found = m_names.find(name);
    return found == m_names.end() ? nullptr : &found->second;
}

const std::vector<CMessageEntry*>& CEntryIndex::From(std::string_view name) const {
    static const std::vector<CMessageEntry*> none;
    const CNameEntries* entries = Find(name);
    return entries != nullptr ? entries->m_from : none;
}

const std::vector<CMessageEntry*>& CEntryIndex::SentTo(std::string_view name) const {
    static const std::vector<CMessageEntry*> none;
    const CNameEntries* entries = Find(name);
    return entries != nullptr ? entries->m_sentTo : none;
}
