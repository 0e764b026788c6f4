// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "EntryList.h"
#include "MessageStamp.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

class CMessageFile;

// What a listed message keeps of its file's header (the stamp, the subject,
// the sender's name, the first recipient's name), read by the one header
// reader without building the rest: a scan with no one to hand the whole
// header to reads this instead, and allocates nothing per file for it.
// Reads, checks and fails on a file exactly as CMessageHeader does.
class CEntryFields {
public:
    // Reads the header block. Throws CMessageFileError as CMessageHeader
    // does, for the same files.
    explicit CEntryFields(CMessageFile& file);

    [[nodiscard]] const CStamp& Stamp() const { return m_stamp; }
    [[nodiscard]] std::string_view Subject() const { return m_subject.View(); }
    [[nodiscard]] std::string_view FromName() const { return m_fromName.View(); }
    [[nodiscard]] bool HasRecipient() const { return m_bHasRecipient; }
    [[nodiscard]] std::string_view RecipientName() const { return m_recipientName.View(); }

    // The record a listed entry keeps of the file at path.
    [[nodiscard]] CEntryTexts Texts(std::string_view path) const;

private:
    friend class CEntryFieldsSink;

    // A counted text's copy: a length byte counts at most 255 bytes.
    class CText {
    public:
        void Keep(std::string_view text);
        [[nodiscard]] std::string_view View() const { return {m_bytes.data(), m_nLength}; }

    private:
        std::array<char, 255> m_bytes;
        std::size_t m_nLength = 0;
    };

    CStamp m_stamp{};
    CText m_subject;
    CText m_fromName;
    CText m_recipientName;
    bool m_bHasRecipient = false;
};
