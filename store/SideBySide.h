// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <functional>

// RunSideBySide: runs work(0) on this thread and work(1) .. work(count - 1)
// each on a thread of its own (on this one too when no thread can be made),
// then rethrows the first failure once all have ended.
void RunSideBySide(unsigned count, const std::function<void(unsigned)>& work);

// SideBySideParts: how many parts to split `items` into, one per `perPart`
// of them (below that a thread more costs more than it saves), at least one,
// at most `most` and the hardware threads.
[[nodiscard]] unsigned SideBySideParts(std::size_t items, std::size_t perPart, unsigned most);
