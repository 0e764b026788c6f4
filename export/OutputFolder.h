// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "StoreLayout.h"

// The name an export gives a folder of the store in its output: "Archive",
// "In-Basket", "Out-Basket"; for a cabinet folder "Cabinet", under which
// (or beside which) the folder keeps its own name.
[[nodiscard]] const char* OutputFolderName(EFolderKind kind);
