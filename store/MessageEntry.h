// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "FileSystem.h"
#include "MessageStamp.h"
#include "StoreLayout.h"

#include <cstdint>
#include <string>
#include <string_view>

// A listed message: what the browser and the exporter's list show of it,
// taken from its header when the scan kept it, and the path of its file.
// The texts are Windows-1252 (the path the file system's own bytes) and lie
// in the entry list's arena; the views stay valid as long as the list.
// Only CEntryList makes entries, and none ever moves.
class CMessageEntry {
public:
    [[nodiscard]] const CStamp& Stamp() const { return m_stamp; }
    [[nodiscard]] std::string_view Subject() const { return Text(0); }
    [[nodiscard]] std::string_view FromName() const { return Text(1); }
    // Whether the message names a recipient; the first one's name, empty
    // when it names none.
    [[nodiscard]] bool HasRecipient() const { return (m_nFlags & HAS_RECIPIENT) != 0; }
    [[nodiscard]] std::string_view RecipientName() const { return Text(2); }
    // The path as the scan built it, in two parts: the file name is what
    // follows the last separator (its last 255 bytes when it is longer), the
    // directory what stands before, shared with the entries next to it.
    [[nodiscard]] std::string_view Directory() const { return DirectoryIn(m_pDirectory); }
    [[nodiscard]] std::string_view FileName() const { return Text(3); }
    [[nodiscard]] std::string Path() const;
    // The folder the message lies in, as the scan found it: kept with the
    // directory, so that it costs an entry nothing.
    [[nodiscard]] EFolderKind FolderKind() const { return FolderKindIn(m_pDirectory); }
    // A cabinet folder's name; empty for the others.
    [[nodiscard]] std::string_view FolderName() const { return FolderNameIn(m_pDirectory); }
    // The file the scan read (device and inode), so that Delete and Archive
    // act on that file only; none for an entry made otherwise. It lies in
    // the texts' record and, its device, in the directory's: an entry pays
    // a few bytes for it.
    [[nodiscard]] CFileId Identity() const;

private:
    friend class CEntryList;

    // The texts' record: a length byte for each of TEXT_COUNT texts, then the
    // texts one after the other, then the file's inode as a number of seven
    // bits a byte (low bits first, the top bit set on every byte but the
    // last), and, with OWN_DEVICE, its device the same way.
    static constexpr std::size_t TEXT_COUNT = 4;
    static constexpr std::uint8_t HAS_RECIPIENT = 1;
    static constexpr std::uint8_t REMOVED = 2;
    // The file lies on another device than the directory record says: on a
    // file system whose files of one directory do not share one.
    static constexpr std::uint8_t OWN_DEVICE = 4;

    [[nodiscard]] std::string_view Text(std::size_t field) const;
    // The path and the folder a directory record holds.
    [[nodiscard]] static std::string_view DirectoryIn(const char* record);
    [[nodiscard]] static EFolderKind FolderKindIn(const char* record);
    [[nodiscard]] static std::string_view FolderNameIn(const char* record);
    [[nodiscard]] static std::uint64_t DeviceIn(const char* record);

    // Made only by the list, which sets every member.
    const unsigned char* m_pTexts;
    // A record of its own: a four-byte length, then the path; a byte of the
    // folder's kind, a four-byte length, then the folder's name; the device
    // of its first entry's file in eight bytes.
    const char* m_pDirectory;
    CStamp m_stamp;
    std::uint8_t m_nFlags;
};
