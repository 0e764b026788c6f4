// SPDX-License-Identifier: GPL-3.0-or-later
#include "EntryFields.h"

#include "HeaderFields.h"

// Keeps the four fields of a listed message and passes over the rest.
class CEntryFieldsSink {
public:
    explicit CEntryFieldsSink(CEntryFields& fields) : m_fields(fields) {}

    void Stamps(const CStamp& first, const CStamp&) { m_fields.m_stamp = first; }
    void Subject(std::string_view text) { m_fields.m_subject.Keep(text); }
    void FromName(std::string_view text) { m_fields.m_fromName.Keep(text); }
    void FromAddress(std::string_view) {}
    void ListStart(EHeaderList, unsigned, std::uint64_t) {}
    void EntryName(EHeaderList list, std::string_view text) {
        if (list == EHeaderList::Recipients && !m_fields.m_bHasRecipient) {
            m_fields.m_recipientName.Keep(text);
            m_fields.m_bHasRecipient = true;
        }
    }
    void EntryAddress(EHeaderList, std::string_view) {}
    void EntryExtra(EHeaderList, std::uint32_t) {}
    void ExtraWord(std::uint16_t) {}
    void Block(std::uint16_t, std::uint16_t) {}

private:
    CEntryFields& m_fields;
};

void CEntryFields::CText::Keep(std::string_view text) {
    // A counted text is never longer; the copy keeps to the array all the same.
    m_nLength = text.copy(m_bytes.data(), m_bytes.size());
}

CEntryFields::CEntryFields(CMessageFile& file) {
    CEntryFieldsSink sink(*this);
    ReadHeaderFields(file, sink);
}

CEntryTexts CEntryFields::Texts(std::string_view path) const {
    return CEntryList::Texts(path, m_stamp, Subject(), FromName(),
                             m_bHasRecipient ? std::optional<std::string_view>(RecipientName())
                                             : std::nullopt);
}
