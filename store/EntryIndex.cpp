// SPDX-License-Identifier: GPL-3.0-or-later
#include "EntryIndex.h"

#include "SideBySide.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <unordered_map>

namespace {

constexpr unsigned ENTRIES_PER_PUMP = 10;
// Entries per part of the index: fewer and a part costs more to start than
// it saves (a part walks every entry to find its own).
constexpr std::size_t ENTRIES_PER_PART = 8192;
constexpr unsigned MOST_PARTS = 8;
// The part of an entry without a recipient.
constexpr unsigned char NO_PART = 0xFF;
static_assert(MOST_PARTS < NO_PART);

std::size_t HashOf(std::string_view name) {
    return std::hash<std::string_view>{}(name);
}

} // namespace

CEntryIndex::CEntryIndex(const CEntryList& entries, IPump& pump)
    : CEntryIndex(entries, pump, SideBySideParts(entries.size(), ENTRIES_PER_PART, MOST_PARTS)) {}

CEntryIndex::CEntryIndex(const CEntryList& list, IPump& pump, unsigned parts)
    : m_parts(std::clamp(parts, 1u, MOST_PARTS)) {
    const auto count = static_cast<unsigned>(m_parts.size());
    // The slices below take the entries by their place in the list.
    const std::vector<CMessageEntry*> entries(list.begin(), list.end());
    // The part of each entry's sender, then of its first recipient (only
    // the first counts), worked out side by side in slices of the list.
    std::vector<unsigned char> partOf(entries.size() * 2);
    const std::size_t slice = (entries.size() + count - 1) / count;
    RunSideBySide(count, [&](unsigned i) {
        const std::size_t end = std::min(entries.size(), (i + 1) * slice);
        for (std::size_t n = i * slice; n < end; ++n) {
            const CMessageEntry& entry = *entries[n];
            partOf[2 * n] = static_cast<unsigned char>(HashOf(entry.FromName()) % count);
            partOf[2 * n + 1] =
                entry.HasRecipient()
                    ? static_cast<unsigned char>(HashOf(entry.RecipientName()) % count)
                    : NO_PART;
        }
    });

    std::vector<std::vector<CFirstNamed>> firsts(count);
    RunSideBySide(count, [&](unsigned i) {
        BuildPart(entries, partOf, i, firsts[i], i == 0 ? &pump : nullptr);
    });
    std::vector<CFirstNamed> all;
    for (const std::vector<CFirstNamed>& part : firsts)
        all.insert(all.end(), part.begin(), part.end());
    std::sort(all.begin(), all.end(),
              [](const CFirstNamed& a, const CFirstNamed& b) { return a.m_nAt < b.m_nAt; });
    m_order.reserve(all.size());
    for (const CFirstNamed& first : all)
        m_order.push_back(first.m_name);
}

void CEntryIndex::BuildPart(const std::vector<CMessageEntry*>& entries,
                            const std::vector<unsigned char>& partOf, std::size_t part,
                            std::vector<CFirstNamed>& firsts, IPump* pump) {
    // First each name of the part gets its number, in the order the names
    // first come, and each of its places is noted under it; then the lists
    // are made at their whole sizes. Grown one entry at a time, their
    // reallocations took more than half of the index's time.
    std::unordered_map<std::string_view, std::size_t> numbers;
    struct CPlace {
        std::size_t m_nNumber = 0;
        std::size_t m_nAt = 0;
    };
    std::vector<CPlace> places;
    std::vector<std::size_t> fromCounts;
    std::vector<std::size_t> sentToCounts;
    const auto note = [&](std::string_view name, std::size_t at) {
        const auto [place, added] = numbers.try_emplace(name, firsts.size());
        if (added) {
            firsts.push_back({at, name});
            fromCounts.push_back(0);
            sentToCounts.push_back(0);
        }
        ++(at % 2 == 0 ? fromCounts : sentToCounts)[place->second];
        places.push_back({place->second, at});
    };
    std::optional<CPumpCounter> counter;
    if (pump != nullptr)
        counter.emplace(*pump, ENTRIES_PER_PUMP);
    for (std::size_t n = 0; n < entries.size(); ++n) {
        if (counter)
            counter->Step();
        if (partOf[2 * n] == part)
            note(entries[n]->FromName(), 2 * n);
        if (partOf[2 * n + 1] == part)
            note(entries[n]->RecipientName(), 2 * n + 1);
    }

    CNameMap& names = m_parts[part];
    names.reserve(firsts.size());
    std::vector<CNameEntries*> lists;
    lists.reserve(firsts.size());
    for (std::size_t number = 0; number < firsts.size(); ++number) {
        CNameEntries& list = names[firsts[number].m_name];
        list.m_from.reserve(fromCounts[number]);
        list.m_sentTo.reserve(sentToCounts[number]);
        lists.push_back(&list);
    }
    for (const CPlace& place : places) {
        CMessageEntry* entry = entries[place.m_nAt / 2];
        (place.m_nAt % 2 == 0 ? lists[place.m_nNumber]->m_from : lists[place.m_nNumber]->m_sentTo)
            .push_back(entry);
    }
}

CEntryIndex::CNameMap& CEntryIndex::PartOf(std::string_view name) {
    return m_parts[HashOf(name) % m_parts.size()];
}

const CEntryIndex::CNameMap* CEntryIndex::PartOf(std::string_view name) const {
    return m_parts.empty() ? nullptr : &m_parts[HashOf(name) % m_parts.size()];
}

std::unordered_set<std::string>
CEntryIndex::Remove(const std::unordered_set<const CMessageEntry*>& gone) {
    if (m_parts.empty())
        return {};
    std::unordered_set<std::string_view> touched;
    for (const CMessageEntry* entry : gone) {
        touched.insert(entry->FromName());
        if (entry->HasRecipient())
            touched.insert(entry->RecipientName());
    }
    const auto isGone = [&gone](const CMessageEntry* entry) { return gone.contains(entry); };
    // The order's view of a name is its key's: the key each changed one had
    // and its new key, none for a name gone.
    std::unordered_map<const char*, std::optional<std::string_view>> rekeyed;
    for (const std::string_view name : touched) {
        CNameMap& names = PartOf(name);
        auto node = names.extract(name);
        if (node.empty())
            continue;
        const char* const before = node.key().data();
        std::erase_if(node.mapped().m_from, isGone);
        std::erase_if(node.mapped().m_sentTo, isGone);
        if (node.mapped().m_from.empty() && node.mapped().m_sentTo.empty()) {
            rekeyed.emplace(before, std::nullopt);
            continue;
        }
        // The key may view the name inside a gone entry.
        node.key() = KeptName(node.mapped());
        if (node.key().data() != before)
            rekeyed.emplace(before, node.key());
        names.insert(std::move(node));
    }
    // Only a changed key can have gone or moved to another entry: the
    // others stay as they are, found by their bytes' place, not by text.
    if (!rekeyed.empty()) {
        std::vector<std::string_view> order;
        order.reserve(m_order.size());
        for (const std::string_view name : m_order) {
            const auto changed = rekeyed.find(name.data());
            if (changed == rekeyed.end())
                order.push_back(name);
            else if (changed->second)
                order.push_back(*changed->second);
        }
        m_order = std::move(order);
    }
    std::unordered_set<std::string> names;
    for (const std::string_view name : touched)
        names.emplace(name);
    return names;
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
    const CNameMap* names = PartOf(name);
    if (names == nullptr)
        return nullptr;
    const auto found = names->find(name);
    return found == names->end() ? nullptr : &found->second;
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
