#pragma once

#include <optional>
#include <string>

// Reading and replacing a small file where it really lives.

// The file a path leads to: the target of a symbolic link (of a chain of
// them, each relative to the directory of its link), or the path itself
// when it is no link. A link whose target does not exist yet leads to that
// target.
[[nodiscard]] std::string FileWhereItLives(const std::string& path);

// The whole file. Nothing when it does not exist (error 0); nothing with
// error set to the errno when it exists but cannot be read.
[[nodiscard]] std::optional<std::string> ReadWholeFile(const std::string& path, int& error);

// Writes content beside path under a temporary name, with the mode of the
// file it replaces, flushes it and renames it over path, so that the file is
// always either the old or the new one. path must be no symbolic link (see
// FileWhereItLives). 0, or the errno of the step that failed; the old file
// is then untouched and no temporary file is left.
[[nodiscard]] int ReplaceFileAtomically(const std::string& path, const std::string& content);
