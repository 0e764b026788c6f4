// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <map>
#include <string>

// Everything under a directory, hidden names too, by its path relative to
// it: a file's bytes, "<directory>" for a directory, "<link to TARGET>" for a
// symbolic link, "<other>" for anything else. Two trees compare equal when
// they hold the same names with the same contents, byte for byte.
[[nodiscard]] std::map<std::string, std::string> OutputTree(const std::filesystem::path& root);

// Writes every regular file under root over with bytes of its own, "older
// PATH\n", so that a run that writes over one shows in OutputTree.
void RewriteAsOlder(const std::filesystem::path& root);
