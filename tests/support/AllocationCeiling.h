// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>

// While an object of this class lives, every array allocation through
// new[] larger than `bytes` fails with std::bad_alloc, as on a machine whose
// memory cannot give it, whatever the machine has. A test program that uses it
// has the global array operator new replaced for it; other allocations are
// left alone.
class CAllocationCeiling {
public:
    explicit CAllocationCeiling(std::size_t bytes);
    ~CAllocationCeiling();
    CAllocationCeiling(const CAllocationCeiling&) = delete;
    CAllocationCeiling& operator=(const CAllocationCeiling&) = delete;
};
