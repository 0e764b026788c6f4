// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Alternating.h"
#include "BenchStore.h"

#include <functional>
#include <optional>
#include <string>

// The bench store's message files with their pages out of the page cache,
// for the cold figures: the first open of the store after the machine
// started. Only the files' pages are dropped; the directory and inode
// caches stay warm.
class CColdStore {
public:
    explicit CColdStore(const CBenchStore& store);

    // Drops the cached pages of every file of the archive and the File
    // Cabinet. Answers false when some pages stayed in the cache, and keeps
    // why: a figure then is not cold and is not printed.
    bool Drop();

    [[nodiscard]] bool Cold() const { return m_strWhy.empty(); }
    // Why the store could not be made cold; empty while it could.
    [[nodiscard]] const std::string& Why() const { return m_strWhy; }

private:
    const CBenchStore& m_store;
    std::string m_strWhy;
};

// RunAlternating with the store made cold before each run of either side,
// outside the times. Nothing when the pages of some run did not leave the
// cache: store.Why() says why.
[[nodiscard]] std::optional<CPairedTimes>
RunAlternatingCold(CColdStore& store, int runs, const std::function<double()>& baseline,
                   const std::function<double()>& measured);
