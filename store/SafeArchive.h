#pragma once

#include "FileSystem.h"

#include <string>

enum class EArchiveOutcome {
    // The file now lies in the archive directory, and only there.
    Moved,
    // The file already lay in the archive directory: it was left as it is.
    AlreadyInArchive,
    // Nothing changed: the file lies where it lay, the archive directory
    // holds what it held.
    Failed,
};

// The archive path of a message file: the archive directory, joined with a
// separator when its text lacks one, and the file's own name.
[[nodiscard]] std::string ArchiveTargetPath(const std::string& archiveDir,
                                            const std::string& source);

// Moves the message file at source into archiveDir under its own name, so
// that no failure at any step loses it: a complete, flushed copy gets the
// final name (never replacing a file of that name, which counts as a
// failure) before the source is removed. Works across file systems.
[[nodiscard]] EArchiveOutcome ArchiveMessageFile(const std::string& source,
                                                 const std::string& archiveDir, IFileSystem& fs);
