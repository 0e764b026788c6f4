// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>

// The messages the scan's filters left out, each counted once, under the
// first filter that left it out, in this order.
struct CLeftOutCounts {
    std::size_t m_nArchive = 0; // in the archive while Include Archives is off
    std::size_t m_nDate = 0;    // older than the earliest date
    std::size_t m_nSearch = 0;  // without the search text

    [[nodiscard]] std::size_t Total() const { return m_nArchive + m_nDate + m_nSearch; }
};
