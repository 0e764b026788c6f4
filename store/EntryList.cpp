// SPDX-License-Identifier: GPL-3.0-or-later
#include "EntryList.h"

#include "ByteOrderSort.h"
#include "MessageHeader.h"
#include "SettingsKeys.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <limits>
#include <utility>

namespace {

// The longest text a length byte counts.
constexpr std::size_t MAX_TEXT = std::numeric_limits<std::uint8_t>::max();

// Where the file name starts in path: after the last separator, but never
// more than MAX_TEXT bytes before the end; what stands before belongs to
// the directory, so that the two always give the path back.
std::size_t NameStart(std::string_view path) {
    // A path without a separator is all file name and leaves the directory empty. A name of 300
    // bytes gives its first 45 to the directory.
    const std::size_t separator = path.rfind(DIRECTORY_SEPARATOR);
    const std::size_t name = separator == std::string_view::npos ? 0 : separator + 1;
    return path.size() - name > MAX_TEXT ? path.size() - MAX_TEXT : name;
}

// The most bytes a number of seven bits a byte takes (MessageEntry.h).
constexpr std::size_t MAX_NUMBER = 10;

// Writes number as seven bits a byte at out; returns the end.
char* PutNumber(char* out, std::uint64_t number) {
    // The low seven bits go first, and a set high bit says that more follow: 300 becomes AC 02.
    // Zero still takes one byte.
    while (number >= 0x80) {
        *out++ = static_cast<char>((number & 0x7F) | 0x80);
        number >>= 7;
    }
    *out++ = static_cast<char>(number);
    return out;
}

} // namespace

CEntryList::CEntryList(CEntryList&& other) noexcept
    : m_chunks(std::move(other.m_chunks)), m_nSlots(std::exchange(other.m_nSlots, 0)),
      m_nCount(std::exchange(other.m_nCount, 0)), m_texts(std::move(other.m_texts)),
      m_pLastDirectory(std::exchange(other.m_pLastDirectory, nullptr)) {
    // The emptied list must have no chunks left: its next Add pushes a chunk for slot 0 and looks
    // for it at index 0.
    other.m_chunks.clear();
}

CEntryList& CEntryList::operator=(CEntryList&& other) noexcept {
    // Without this test, assigning a list to itself would clear its own chunks.
    if (this != &other) {
        m_chunks = std::move(other.m_chunks);
        other.m_chunks.clear();
        m_nSlots = std::exchange(other.m_nSlots, 0);
        m_nCount = std::exchange(other.m_nCount, 0);
        m_texts = std::move(other.m_texts);
        // The record lies in the arena just taken over, so the other list must forget it, or its
        // next entry could point into this list's texts.
        m_pLastDirectory = std::exchange(other.m_pLastDirectory, nullptr);
    }
    return *this;
}

CEntryTexts CEntryList::Texts(std::string_view path, const CMessageHeader& header) {
    return Texts(path, header.m_stamp, header.m_strSubject, header.m_strFromName,
                 header.m_recipients.empty()
                     ? std::nullopt
                     : std::optional<std::string_view>(header.m_recipients.front()->m_strName));
}

CEntryTexts CEntryList::Texts(std::string_view path, const CStamp& stamp, std::string_view subject,
                              std::string_view fromName,
                              std::optional<std::string_view> recipientName) {
    // This order is the record's: all the length bytes first, then the texts without separators.
    // Subject "Hi", sender "Bob", no recipient and file "a.msg" give 2, 3, 0, 5 and then
    // "HiBoba.msg".
    const std::string_view texts[CMessageEntry::TEXT_COUNT] = {
        subject, fromName, recipientName.value_or(std::string_view()),
        path.substr(NameStart(path))};
    std::size_t size = CMessageEntry::TEXT_COUNT;
    for (const std::string_view text : texts) {
        // A longer text would not fit its length byte, and every text behind it would be read from
        // the wrong place. NameStart keeps the file name within the limit; the caller answers for
        // the others.
        assert(text.size() <= MAX_TEXT);
        size += text.size();
    }
    // The flag alone tells a missing recipient from one with an empty name, as both pack as length
    // 0. The file's id stays empty here for the caller to fill in.
    CEntryTexts packed{{}, stamp, recipientName.has_value(), {}};
    packed.m_strRecord.reserve(size);
    for (const std::string_view text : texts)
        packed.m_strRecord += static_cast<char>(text.size());
    for (const std::string_view text : texts)
        packed.m_strRecord += text;
    return packed;
}

CMessageEntry& CEntryList::Add(std::string_view path, const CEntryTexts& texts,
                               const CStoreFolder& folder) {
    // The path is cut where Texts cut it, so directory and packed file name join up without a gap
    // or an overlap.
    const char* directory =
        DirectoryRecord(path.substr(0, NameStart(path)), folder, texts.m_id.m_nDevice);
    // The device normally stands once, in the directory record. An entry carries its own only when
    // it differs, and none when the inode is 0, which means that no file is known.
    const bool ownDevice =
        texts.m_id.m_nInode != 0 && CMessageEntry::DeviceIn(directory) != texts.m_id.m_nDevice;
    char identity[2 * MAX_NUMBER];
    char* end = PutNumber(identity, texts.m_id.m_nInode);
    if (ownDevice)
        end = PutNumber(end, texts.m_id.m_nDevice);
    const auto identityLength = static_cast<std::size_t>(end - identity);
    // One allocation puts the identity right behind the texts, so the entry needs no further
    // pointer to it.
    char* record = m_texts.Allocate(texts.m_strRecord.size() + identityLength);
    std::memcpy(record, texts.m_strRecord.data(), texts.m_strRecord.size());
    std::memcpy(record + texts.m_strRecord.size(), identity, identityLength);

    // The low bits are 0 at slots 0, 1024, 2048 and so on, where the last chunk is full or none
    // exists. A growing m_chunks moves only the pointers to chunks, so entries stay where they
    // are.
    if ((m_nSlots & (CHUNK_ENTRIES - 1)) == 0)
        m_chunks.push_back(std::make_unique_for_overwrite<CMessageEntry[]>(CHUNK_ENTRIES));
    // The counts rise only after everything that can run out of memory, so a failed Add leaves the
    // list as it was.
    CMessageEntry& entry = *Slot(m_nSlots++);
    ++m_nCount;
    entry.m_pTexts = reinterpret_cast<const unsigned char*>(record);
    entry.m_pDirectory = directory;
    entry.m_stamp = texts.m_stamp;
    entry.m_nFlags =
        static_cast<std::uint8_t>((texts.m_bHasRecipient ? CMessageEntry::HAS_RECIPIENT : 0) |
                                  (ownDevice ? CMessageEntry::OWN_DEVICE : 0));
    return entry;
}

// Compares with the last record only: files from directories A, A, B, A make three records. The
// device is not compared; the record keeps that of the entry it was made for, and Add handles
// entries that differ.
const char* CEntryList::DirectoryRecord(std::string_view directory, const CStoreFolder& folder,
                                        std::uint64_t device) {
    if (m_pLastDirectory != nullptr && CMessageEntry::DirectoryIn(m_pLastDirectory) == directory &&
        CMessageEntry::FolderKindIn(m_pLastDirectory) == folder.m_kind &&
        CMessageEntry::FolderNameIn(m_pLastDirectory) == folder.m_strName)
        return m_pLastDirectory;
    const auto length = static_cast<std::uint32_t>(directory.size());
    const auto nameLength = static_cast<std::uint32_t>(folder.m_strName.size());
    // A directory of 5 bytes and a folder name of 4 take 4 + 5 + 1 + 4 + 4 + 8 = 26 bytes. The
    // second length then stands at offset 10 and the device at 18, unaligned, hence the memcpy
    // calls.
    char* record = m_texts.Allocate(sizeof length + directory.size() + 1 + sizeof nameLength +
                                    folder.m_strName.size() + sizeof device);
    char* at = record;
    std::memcpy(at, &length, sizeof length);
    at += sizeof length;
    // An empty view may have no data to copy from.
    at += directory.copy(at, directory.size());
    *at++ = static_cast<char>(folder.m_kind);
    std::memcpy(at, &nameLength, sizeof nameLength);
    at += sizeof nameLength;
    at += folder.m_strName.copy(at, folder.m_strName.size());
    std::memcpy(at, &device, sizeof device);
    m_pLastDirectory = record;
    return record;
}

void CEntryList::Remove(const CMessageEntry& entry) {
    // A second removal would lower m_nCount twice for one entry.
    assert((entry.m_nFlags & CMessageEntry::REMOVED) == 0);
    // Every entry lies in a chunk the list owns and changes, none is const.
    const_cast<CMessageEntry&>(entry).m_nFlags |= CMessageEntry::REMOVED;
    // m_nSlots stays, so marks taken with Added() still count correctly.
    --m_nCount;
}

std::vector<CMessageEntry*> CEntryList::EntriesAddedSince(std::size_t added) const {
    std::vector<CMessageEntry*> places;
    // A mark beyond the end, such as one taken before Clear, would make the subtraction wrap; with
    // min it reserves nothing and the result is empty.
    places.reserve(m_nSlots - std::min(added, m_nSlots));
    for (std::size_t slot = added; slot < m_nSlots; ++slot)
        places.push_back(Slot(slot));
    return places;
}

// Entries change places, so a pointer taken earlier may name another message afterwards.
void CEntryList::SortByFileName(const std::vector<CMessageEntry*>& places) {
    std::vector<CMessageEntry> entries;
    entries.reserve(places.size());
    std::vector<std::string_view> names;
    names.reserve(places.size());
    for (const CMessageEntry* place : places) {
        assert((place->m_nFlags & CMessageEntry::REMOVED) == 0);
        entries.push_back(*place);
        names.push_back(place->FileName());
    }
    const std::vector<std::size_t> order = ByteOrderOf(names);
    // Writing from copies keeps an entry from being overwritten before it is placed. For names c,
    // a, b the order is 1, 2, 0, so the first place gets entries[1].
    for (std::size_t i = 0; i < places.size(); ++i)
        *places[i] = entries[order[i]];
}

void CEntryList::Clear() {
    *this = CEntryList();
}

std::size_t CEntryList::KeptFrom(std::size_t slot) const {
    // The range test must come first, as Slot would index a chunk that does not exist. With no
    // kept entry left the result is m_nSlots, which equals end().
    while (slot < m_nSlots && (Slot(slot)->m_nFlags & CMessageEntry::REMOVED) != 0)
        ++slot;
    return slot;
}
