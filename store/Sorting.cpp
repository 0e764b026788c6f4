// SPDX-License-Identifier: GPL-3.0-or-later
#include "Sorting.h"

#include "DateKey.h"
#include "SideBySide.h"
#include "Win1252.h"

#include <algorithm>
#include <string_view>
#include <utility>

namespace {

// The sorts let the pump run at every tenth comparison.
constexpr unsigned COMPARISONS_PER_PUMP = 10;
// Names per thread that forms their keys.
constexpr std::size_t NAMES_PER_PART = 8192;
constexpr unsigned MOST_PARTS = 8;

// A name's collation key, viewed in the keys' store, and the name's place.
struct CNameKey {
    std::string_view m_key;
    std::size_t m_nAt = 0;
};

// The names' collation keys, formed side by side in slices of the names,
// each slice's keys one after the other in a store of its own: sorting then
// compares keys close together rather than one allocation per name.
std::vector<CNameKey> NameKeys(const std::vector<std::string>& names,
                               std::vector<std::string>& stores) {
    const unsigned parts = SideBySideParts(names.size(), NAMES_PER_PART, MOST_PARTS);
    stores.assign(parts, {});
    std::vector<std::size_t> ends(names.size());
    const std::size_t slice = (names.size() + parts - 1) / parts;
    RunSideBySide(parts, [&](unsigned part) {
        const std::size_t end = std::min(names.size(), (part + 1) * slice);
        for (std::size_t i = part * slice; i < end; ++i) {
            stores[part] += NameSortKey(names[i]);
            ends[i] = stores[part].size();
        }
    });
    // The stores are whole now: their texts no longer move.
    std::vector<CNameKey> keys(names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::string& store = stores[i / slice];
        const std::size_t begin = i % slice == 0 ? 0 : ends[i - 1];
        keys[i] = {std::string_view(store).substr(begin, ends[i] - begin), i};
    }
    return keys;
}

// Orders items by keys formed once per item, stable, pumping as it compares.
template <typename Item, typename MakeKey>
void SortByKey(std::vector<Item>& items, IPump& pump, MakeKey makeKey) {
    if (items.size() < 2)
        return;
    std::vector<std::pair<decltype(makeKey(items.front())), Item>> keyed;
    keyed.reserve(items.size());
    for (auto& item : items)
        keyed.emplace_back(makeKey(item), std::move(item));
    CPumpCounter counter(pump, COMPARISONS_PER_PUMP);
    std::stable_sort(keyed.begin(), keyed.end(), [&counter](const auto& a, const auto& b) {
        counter.Step();
        return a.first < b.first;
    });
    for (std::size_t i = 0; i < items.size(); ++i)
        items[i] = std::move(keyed[i].second);
}

} // namespace

void SortNames(std::vector<std::string>& names, IPump& pump) {
    if (names.size() < 2)
        return;
    std::vector<std::string> stores;
    std::vector<CNameKey> keys = NameKeys(names, stores);
    CPumpCounter counter(pump, COMPARISONS_PER_PUMP);
    std::stable_sort(keys.begin(), keys.end(), [&counter](const CNameKey& a, const CNameKey& b) {
        counter.Step();
        return a.m_key < b.m_key;
    });
    std::vector<std::string> sorted;
    sorted.reserve(names.size());
    for (const CNameKey& key : keys)
        sorted.push_back(std::move(names[key.m_nAt]));
    names = std::move(sorted);
}

void SortEntriesByDate(std::vector<CMessageEntry*>& entries, IPump& pump) {
    // The number orders as the key's text and needs no string per entry; a
    // damaged stamp's three-digit month or day sorts by the text.
    if (std::all_of(entries.begin(), entries.end(), [](const CMessageEntry* entry) {
            return HasTwoDigitMonthAndDay(entry->Stamp());
        })) {
        SortByKey(entries, pump,
                  [](const CMessageEntry* entry) { return DateKeyNumber(entry->Stamp()); });
        return;
    }
    SortByKey(entries, pump,
              [](const CMessageEntry* entry) { return FormatDateKey(entry->Stamp()); });
}
