// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

// RunSideBySide: runs work(0) on this thread and work(1) .. work(count - 1)
// each on a thread of its own (on this one too when no thread can be made),
// then rethrows the first failure once all have ended.
void RunSideBySide(unsigned count, const std::function<void(unsigned)>& work);
