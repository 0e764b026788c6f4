#pragma once

#include <string>
#include <string_view>

// File steps of the exports; each throws CExportError naming the path.

// Writes data as the whole of a new or emptied file.
void WriteWholeFile(const std::string& path, std::string_view data);

// Gives the file at from the name to, replacing a file of that name.
void RenameFile(const std::string& from, const std::string& to);

// Creates the directory and those above it that are missing.
void MakeDirectories(const std::string& path);

// Sets the file's modification (and access) time, in seconds since 1970.
void SetModificationTime(const std::string& path, long long seconds);
