// SPDX-License-Identifier: GPL-3.0-or-later
#include "Sorting.h"

#include "DateKey.h"
#include "Win1252.h"

#include <algorithm>
#include <utility>

namespace {

// The sorts let the pump run at every tenth comparison.
constexpr unsigned COMPARISONS_PER_PUMP = 10;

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
    SortByKey(names, pump, [](const std::string& name) { return NameSortKey(name); });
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
