// SPDX-License-Identifier: GPL-3.0-or-later
#include "EntryStore.h"

#include "Message.h"
#include "MessageFile.h"
#include "MessageFileWriter.h"
#include "MessageHeader.h"

#include <memory>

// Makes mails into message files and files them as list entries. CEntryStore::Add numbers the file
// by the current size of the list (m0.plx, then m1.plx), has WriteMail write it, and parses the
// header back from disk, so an entry holds what the reader found. SeenNow comes after the write,
// so it sees the finished file.
void WriteMail(const std::string& path, const CMail& mail) {
    storewriter::Message message;
    message.stamp.day = static_cast<std::uint8_t>(mail.day);
    message.stamp.month = static_cast<std::uint8_t>(mail.month);
    message.stamp.yearByte = static_cast<std::uint8_t>(mail.year - 1970);
    message.subject = storewriter::Text::Raw(mail.subject);
    message.fromName = storewriter::Text::Raw(mail.from);
    for (const std::string& name : mail.to)
        message.recipients.push_back({storewriter::Text::Raw(name), storewriter::Text::Raw(""), 0});
    storewriter::WriteMessageFile(path, message);
}

CMessageEntry& CEntryStore::Add(const CMail& mail) {
    const std::string path =
        (m_dir.Path() / ("m" + std::to_string(m_entries.size()) + ".plx")).string();
    WriteMail(path, mail);
    CMessageFile file(path);
    return m_entries.Add(path, CMessageHeader(file), {}, SeenNow(path).m_id);
}
