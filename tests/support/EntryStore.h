// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "EntryList.h"
#include "TestFiles.h"

#include <string>
#include <vector>

// One message as the tests need it; year is the full year, written as the
// year byte year - 1970.
struct CMail {
    std::string from;
    std::vector<std::string> to{};
    int year = 1995;
    int month = 8;
    int day = 15;
    std::string subject{};
};

// Writes mail as a message file at path.
void WriteMail(const std::string& path, const CMail& mail);

// An entry list whose entries were written as message files into a
// temporary directory and read back by the header reader. Names and subjects
// are Windows-1252 bytes, written as they are.
class CEntryStore {
public:
    CMessageEntry& Add(const CMail& mail);
    [[nodiscard]] const CEntryList& Entries() const { return m_entries; }
    [[nodiscard]] CEntryList& Entries() { return m_entries; }
    // The directory the message files are written in, with its separator.
    [[nodiscard]] std::string Dir() const { return m_dir.Path().string() + "/"; }

private:
    CTempDir m_dir;
    CEntryList m_entries;
};
