// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "OutputDirectory.h"

#include <string>
#include <string_view>
#include <sys/types.h>

// A file of the output while it is written, under a hidden temporary name
// in its directory (COutputDirectory::CreateTemporary). It takes its own
// name with Place; until then, whatever goes wrong, it is removed when the
// object goes. Failures throw CExportError naming the file it is to become.
class CTemporaryFile {
public:
    CTemporaryFile(COutputDirectory directory, std::string name, int fd);
    ~CTemporaryFile();
    CTemporaryFile(CTemporaryFile&& other) noexcept;
    CTemporaryFile(const CTemporaryFile&) = delete;
    CTemporaryFile& operator=(const CTemporaryFile&) = delete;
    CTemporaryFile& operator=(CTemporaryFile&&) = delete;

    // Open for writing until Place or Close.
    [[nodiscard]] int Fd() const { return m_fd; }
    [[nodiscard]] bool IsOpen() const { return m_fd >= 0; }
    // Lets go of the descriptor (when it holds one), keeping the file;
    // Reopen opens it again for writing at its end, and it must then still
    // be the file it was. shown names it in failures.
    void Close(const std::string& shown);
    void Reopen(const std::string& shown);
    // Writes data at the end; shown names the file in a failure.
    void Write(std::string_view data, const std::string& shown) const;
    // The file's modification (and access) time, in seconds since 1970.
    void SetTime(long long seconds, const std::string& shown) const;
    // The file's permission bits.
    void SetMode(mode_t mode, const std::string& shown) const;
    // Closes the file and gives it the name in the directory into, replacing
    // a regular file of that name (nothing else). shown names it in
    // failures.
    void Place(const COutputDirectory& into, const std::string& name, const std::string& shown);
    // The same where nothing stands at the name (CMadeOutputs::Place moved
    // what did aside): anything there now is a failure, never replaced.
    void PlaceNew(const COutputDirectory& into, const std::string& name, const std::string& shown);

private:
    COutputDirectory m_directory;
    std::string m_name;
    int m_fd;
    bool m_bPlaced = false;
    dev_t m_nDevice = 0; // of the file Close let go of
    ino_t m_nInode = 0;
};
