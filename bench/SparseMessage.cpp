// SPDX-License-Identifier: GPL-3.0-or-later
#include "SparseMessage.h"

#include "StoreWriter.h"

namespace sw = storewriter;

CSparseMessage::CSparseMessage(const std::filesystem::path& dir) : m_archive(dir / "ARCHIVE") {
    const std::string text = "A text before a hole of three GiB.";
    sw::Message message = sw::MakeMessage("Huge", {"Ann", "70000,101"}, {"Bob", "71111,111"},
                                          sw::Stamp::At(1995, 8, 15, 14, 30), sw::Text::Raw(text));
    const std::uint64_t written = sw::EncodeMessage(message).size();
    message.parts.front().content = sw::Text::Raw("");
    message.parts.front().declaredLength = static_cast<std::uint32_t>(SIZE - written + text.size());
    // The text's bytes come after the descriptor; the file is then made as
    // long as the descriptor claims, the rest a hole.
    message.trailingBytes = text;
    const std::filesystem::path path = m_archive / "HUGE.PLX";
    sw::WriteMessageFile(path, message);
    std::filesystem::resize_file(path, SIZE);
}

CSparseMessage::~CSparseMessage() {
    std::error_code ignored;
    std::filesystem::remove_all(m_archive, ignored);
}

std::string CSparseMessage::ArchiveDir() const {
    return m_archive.string() + "/";
}
