// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// Byte order: ascending as std::string compares, byte by byte as unsigned
// values, a name before every longer name it begins. A folder may hold
// hundreds of thousands of names: each is ordered by its first eight bytes
// taken as one number, and only names that share those are compared as
// texts.

// ByteOrderOf: the places of names in byte order, names alike kept in the
// order given.
[[nodiscard]] std::vector<std::size_t> ByteOrderOf(const std::vector<std::string_view>& names);

// SortInByteOrder: the names themselves put in byte order.
void SortInByteOrder(std::vector<std::string>& names);
