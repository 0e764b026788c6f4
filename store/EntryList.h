// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "MessageEntry.h"
#include "StoreLayout.h"
#include "TextArena.h"

#include <cstddef>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class CMessageHeader;

// What an entry keeps of a header, packed as the list keeps it. A scan's
// worker packs it while the header is at hand in its cache; the scan's
// thread then copies it into the list in one piece.
struct CEntryTexts {
    CFileId m_id{}; // the file the scan read, none for an entry made otherwise
    CStamp m_stamp{};
    bool m_bHasRecipient = false;
    std::string m_strRecord; // the texts' record (MessageEntry.h)
};

// The entries of a scan, in scan order. It owns them; every other reference
// to an entry (marks, list lines, the index's names) is borrowed. An entry
// is a small record kept by value in chunks of many, its texts in the
// list's arena, so that a listed message costs no heap block of its own;
// no entry moves while the list lives, whatever is added or removed.
// Walking the list gives pointers to its entries.
class CEntryList {
public:
    class CIterator {
    public:
        using iterator_concept = std::forward_iterator_tag;
        using iterator_category = std::input_iterator_tag;
        using value_type = CMessageEntry*;
        using difference_type = std::ptrdiff_t;
        using reference = CMessageEntry*;

        CIterator() = default;
        [[nodiscard]] CMessageEntry* operator*() const { return m_pList->Slot(m_nSlot); }
        CIterator& operator++() {
            m_nSlot = m_pList->KeptFrom(m_nSlot + 1);
            return *this;
        }
        CIterator operator++(int) {
            CIterator before = *this;
            ++*this;
            return before;
        }
        [[nodiscard]] bool operator==(const CIterator& other) const {
            return m_nSlot == other.m_nSlot;
        }

    private:
        friend class CEntryList;
        CIterator(const CEntryList* list, std::size_t slot) : m_pList(list), m_nSlot(slot) {}

        const CEntryList* m_pList = nullptr;
        std::size_t m_nSlot = 0;
    };

    CEntryList() = default;
    CEntryList(CEntryList&& other) noexcept;
    CEntryList& operator=(CEntryList&& other) noexcept;
    CEntryList(const CEntryList&) = delete;
    CEntryList& operator=(const CEntryList&) = delete;
    ~CEntryList() = default;

    // What the entry of a kept message keeps: of its header the stamp, the
    // subject, the sender's name and the first recipient's name (each a
    // counted text of at most 255 bytes, as the header reader reads them),
    // and the file name of path.
    [[nodiscard]] static CEntryTexts Texts(std::string_view path, const CMessageHeader& header);
    // The same from those fields themselves; no recipient name when the
    // message names no recipient.
    [[nodiscard]] static CEntryTexts Texts(std::string_view path, const CStamp& stamp,
                                           std::string_view subject, std::string_view fromName,
                                           std::optional<std::string_view> recipientName);
    // Appends the entry of a kept message that lies in folder; texts must be
    // those of path.
    CMessageEntry& Add(std::string_view path, const CEntryTexts& texts, const CStoreFolder& folder);
    CMessageEntry& Add(std::string_view path, const CMessageHeader& header,
                       const CStoreFolder& folder = {}, const CFileId& id = {}) {
        CEntryTexts texts = Texts(path, header);
        texts.m_id = id;
        return Add(path, texts, folder);
    }
    // Takes an entry of this list out of it. The others keep their order
    // and their place; its bytes are freed with the list.
    void Remove(const CMessageEntry& entry);
    void Clear();

    [[nodiscard]] std::size_t size() const { return m_nCount; }
    [[nodiscard]] bool empty() const { return m_nCount == 0; }
    [[nodiscard]] CIterator begin() const { return {this, KeptFrom(0)}; }
    [[nodiscard]] CIterator end() const { return {this, m_nSlots}; }

    // The entries added so far, removed ones included: a mark for
    // EntriesAddedSince.
    [[nodiscard]] std::size_t Added() const { return m_nSlots; }
    // Where the entries added since that mark lie, in the order added.
    [[nodiscard]] std::vector<CMessageEntry*> EntriesAddedSince(std::size_t added) const;
    // Puts the entries at these places (of one list, none removed) in byte
    // order of their file names: the first place gets the first name. It
    // touches only those entries, so it may run on another thread while
    // the list's thread adds more.
    static void SortByFileName(const std::vector<CMessageEntry*>& places);

    // Entries per chunk, a power of two.
    static constexpr std::size_t CHUNK_SHIFT = 10;
    static constexpr std::size_t CHUNK_ENTRIES = std::size_t{1} << CHUNK_SHIFT;

private:
    [[nodiscard]] CMessageEntry* Slot(std::size_t slot) const {
        return m_chunks[slot >> CHUNK_SHIFT].get() + (slot & (CHUNK_ENTRIES - 1));
    }
    // The first slot from slot on that holds an entry still listed.
    [[nodiscard]] std::size_t KeptFrom(std::size_t slot) const;
    [[nodiscard]] const char* DirectoryRecord(std::string_view directory,
                                              const CStoreFolder& folder, std::uint64_t device);

    std::vector<std::unique_ptr<CMessageEntry[]>> m_chunks;
    std::size_t m_nSlots = 0; // entries made, removed ones included
    std::size_t m_nCount = 0; // entries listed
    CTextArena m_texts;
    // The directory record of the entry added last: the scan adds a
    // directory's files one after the other, so each directory, and the
    // folder its messages lie in, has one record.
    const char* m_pLastDirectory = nullptr;
};
