// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// What became of a write to a profile file.
struct [[nodiscard]] CProfileWrite {
    // 0: written; else the errno of the step that failed, or one of the
    // program's own reasons: FILE_NOT_REGULAR, FILE_TOO_LARGE (ReplaceFile.h),
    // LOCK_TIMED_OUT (FileLock.h).
    int m_nError = 0;

    explicit operator bool() const { return m_nError == 0; }
};

// One key and the value a write gives it.
struct CProfileKey {
    std::string_view m_strKey;
    std::string_view m_strValue;
};

// How long a write waits for another program's write to end.
inline constexpr std::chrono::milliseconds PROFILE_LOCK_WAIT{2000};

// A Windows profile (INI) file: "[Section]" header lines and "key=value"
// lines. Section and key names match without regard to case; a missing file,
// section or key gives the default. A write replaces the key's value or adds
// the key (creating section and file), keeps every other line as it stands,
// byte for byte, and reaches the disk at once, as RewriteFile (ReplaceFile.h)
// does: atomically for an ordinary file, keeping the file's mode, owner and
// group, and never for a file the program may not write.
//
// Lines end with CR LF, LF or a lone CR (an old Mac editor's), each line
// keeping its own; a line a write adds ends as the line before it does.
// A UTF-8 byte order mark before the first line is skipped and kept.
//
// Only a plain file (or a link to one) of at most SMALL_FILE_LIMIT bytes is
// read; anything else gives the defaults and is never written over.
//
// The file is written where it really lives: when the path is a symbolic
// link, the link's target is replaced and the link stays a link. Programs
// sharing the file never lose each other's keys: each write reads, changes
// and replaces the file while it holds the lock of the lock file beside it
// (the file's name with ".lock" added). A write waits at most lockWait for
// the lock, then fails with LOCK_TIMED_OUT. A read takes the same lock
// shared, so that a file rewritten in place (see RewriteFile) is never read
// half rewritten; it too waits at most lockWait, then gives the defaults
// (ReadError: LOCK_TIMED_OUT).
class CProfileFile {
public:
    explicit CProfileFile(std::string path, std::chrono::milliseconds lockWait = PROFILE_LOCK_WAIT);

    [[nodiscard]] const std::string& Path() const { return m_strPath; }

    // The key's value, or defaultValue when file, section or key is missing.
    [[nodiscard]] std::string GetString(std::string_view section, std::string_view key,
                                        std::string_view defaultValue) const;

    // 0 when the file can be read or does not exist; else why it cannot be
    // (an errno, FILE_NOT_REGULAR or FILE_TOO_LARGE), so that the program can
    // say that it runs on the defaults.
    [[nodiscard]] int ReadError() const;

    // Fails, leaving the file unchanged, when it could not be written or
    // read (a file that cannot be read is not replaced, which would lose its
    // other keys), and with EINVAL when a name or the value holds a line
    // break or the key an equals sign.
    CProfileWrite WriteString(std::string_view section, std::string_view key,
                              std::string_view value) const;

    // Writes every key of the section in one rewrite of the file: all of
    // them or, when the write fails (as WriteString fails; EINVAL when any
    // key or value is refused), none.
    CProfileWrite WriteStrings(std::string_view section, std::span<const CProfileKey> keys) const;

private:
    // The whole file as ReadWholeFile reads it, under the lock shared with
    // other readers; LOCK_TIMED_OUT when a writer held it past the wait.
    [[nodiscard]] std::optional<std::string> ReadShared(int& error) const;

    std::string m_strPath;
    std::chrono::milliseconds m_lockWait;
};
