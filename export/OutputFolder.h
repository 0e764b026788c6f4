// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "StoreLayout.h"

#include <string>
#include <string_view>

// The name an export gives a folder of the store in its output: "Archive",
// "In-Basket", "Out-Basket"; for a cabinet folder "Cabinet", under which
// (or beside which) the folder keeps its own name.
[[nodiscard]] const char* OutputFolderName(EFolderKind kind);

// The name a cabinet folder's file takes in a Thunderbird tree, before it is
// made unique (COutputNames): one that Thunderbird shows as a folder of its
// own, whatever the store's directory is called. Bytes that are not UTF-8
// are read as Windows-1252, the store's own text; control characters, line
// breaks among them, become "_"; a name that Thunderbird takes for one of
// its own files and passes over (NAME.msf, NAME.sbd, ".", "#" or "~" at its
// ends, its filter and state files) gets a "_" to tell it apart.
[[nodiscard]] std::string ThunderbirdFolderName(std::string_view stored);
