// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <optional>
#include <string>

// Reading and replacing a small file where it really lives, keeping the
// rules its owner gave it.

// The largest file read whole: a settings file is a few hundred bytes; a
// bigger one is not what it claims to be.
inline constexpr std::size_t SMALL_FILE_LIMIT = 16 * 1024 * 1024;

// Reasons of the program's own, beside the (positive) errno values.
// The path names a FIFO, a device, a directory or something else that is not
// a plain file.
inline constexpr int FILE_NOT_REGULAR = -1;
// The file holds more than SMALL_FILE_LIMIT bytes.
inline constexpr int FILE_TOO_LARGE = -2;

// The file a path leads to: the target of a symbolic link (of a chain of
// them, each relative to the directory of its link), or the path itself
// when it is no link. A link whose target does not exist yet leads to that
// target.
[[nodiscard]] std::string FileWhereItLives(const std::string& path);

// 0 when the path names a plain file or nothing; else FILE_NOT_REGULAR or
// the errno of looking at it. Looks without opening, so that nothing is
// ever done to a device or a FIFO.
[[nodiscard]] int CheckPlainFileOrMissing(const std::string& path);

// The whole file, read only when it is a plain file of at most
// SMALL_FILE_LIMIT bytes, opened so that a FIFO put in its place cannot
// block. Nothing when it does not exist (error 0); nothing with error set
// (an errno, FILE_NOT_REGULAR or FILE_TOO_LARGE) when it cannot be read.
[[nodiscard]] std::optional<std::string> ReadWholeFile(const std::string& path, int& error);

// Makes path hold content, so that the file keeps its owner's rules: a file
// the program may not write is left alone (EACCES, EPERM or EROFS). A new
// file, and an ordinary existing one, are replaced atomically: content is
// written beside path under a temporary name with the old file's mode, owner
// and group, flushed and renamed over path, so that the file is always
// either the old or the new one. A file with more than one name (hard
// links), or one whose owner or group the replacement could not be given,
// is rewritten in place instead, so that every name keeps seeing it and it
// keeps its owner; the room is taken before the first byte changes, so that
// a full disk leaves it whole. path must be no symbolic link (see
// FileWhereItLives); the caller holds the file's lock, so the replacements
// a killed program left beside path (known by their names) are removed
// first. 0, or the errno of the step that failed; the old file is then
// untouched and no temporary file is left.
[[nodiscard]] int RewriteFile(const std::string& path, const std::string& content);
