// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <optional>
#include <string>

// The status bar's progress pane while mail is read: "Reading mail: 2,030
// files" while the store is still being listed, "Reading mail: 2,030 of
// 2,048 files" once the total is final.
[[nodiscard]] std::string ReadingMailText(std::size_t done,
                                          const std::optional<std::size_t>& total);
