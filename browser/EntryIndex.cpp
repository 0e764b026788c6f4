#include "EntryIndex.h"

CEntryIndex::CEntryIndex(const CEntryList& entries) {
    for (const auto& entry : entries) {
        const CMessageHeader& header = *entry->m_pHeader;
        m_names[header.m_strFromName].from.push_back(entry.get());
        // Only the first recipient counts.
        if (!header.m_recipients.empty())
            m_names[header.m_recipients.front()->m_strName].sentTo.push_back(entry.get());
    }
}

const CEntryIndex::CNameEntries* CEntryIndex::Find(std::string_view name) const {
    const auto found = m_names.find(name);
    return found == m_names.end() ? nullptr : &found->second;
}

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
