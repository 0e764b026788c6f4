// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

// SortInByteOrder: ascending as std::string compares, byte by byte as
// unsigned values, a name before every longer name it begins. The scan
// orders each directory listing so, and a folder may hold tens of thousands
// of names: each is ordered by its first eight bytes taken as one number, and
// only names that share those are compared as texts.
void SortInByteOrder(std::vector<std::string>& names);
