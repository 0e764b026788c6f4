// SPDX-License-Identifier: GPL-3.0-or-later
#include "FolderMboxWriter.h"

#include "MaildirWriter.h"
#include "MboxWriter.h"

namespace {

// As CMboxWriter: calls of about a megabyte, at most this many pieces.
constexpr std::size_t FLUSH_SIZE = 1 << 20;
// WriteAll hands all pieces of a chunk to one writev, and Linux refuses more than 1024 in a call.
constexpr std::size_t MOST_PIECES = 1024;

constexpr const char* CABINET = "Cabinet";
constexpr const char* CABINET_PREFIX = "Cabinet/";

} // namespace

std::string ShapeThunderbirdMessage(const CMailMessage& mail) {
    return ShapeMboxMessage(mail, "X-Mozilla-Status: 0001\n");
}

CFolderMboxWriter::CFolderMboxWriter(const COutputTarget& target, CScanSettings settings,
                                     CFolderLayout layout)
    : m_root(OpenOutputRoot(target, m_made)), m_settings(std::move(settings)), m_layout(layout) {}

CFolderMboxWriter::~CFolderMboxWriter() {
    m_pWriter.reset(); // before the files it writes are closed and removed
}

std::string CFolderMboxWriter::Shape(const CMailMessage& mail) const {
    return m_layout == CFolderLayout::Thunderbird ? ShapeThunderbirdMessage(mail)
                                                  : ShapeMboxMessage(mail);
}

CFolderMboxWriter::CFolderFile& CFolderMboxWriter::Begin(const std::string& folder,
                                                         const COutputDirectory& directory,
                                                         const std::string& name) {
    // Entered in m_files only once its temporary exists, so a failure here leaves no half-made
    // entry.
    auto file = std::make_unique<CFolderFile>(
        CFolderFile{directory, name, directory.Shown(name), directory.CreateTemporary(), {}, 0});
    return *m_files.emplace(folder, std::move(file)).first->second;
}

CFolderMboxWriter::CFolderFile& CFolderMboxWriter::File(const std::string& folder) {
    const auto found = m_files.find(folder);
    if (found != m_files.end())
        return *found->second;
    if (!folder.starts_with(CABINET_PREFIX))
        return Begin(folder, m_root, folder);
    // "Cabinet/LETTERS" gives the name "LETTERS", which goes into Cabinet or, for Thunderbird,
    // into Cabinet.sbd. The key in m_files stays the full folder name, so it cannot meet a top
    // folder of the same name.
    const std::string name = folder.substr(std::string_view(CABINET_PREFIX).size());
    if (m_layout == CFolderLayout::PerFolder)
        return Begin(folder, EnterNoting(m_root, CABINET, m_made), name);
    // A mail program shows the folders of X.sbd under the folder X, which
    // must be there as a file of its own.
    if (!m_files.contains(CABINET))
        (void)Begin(CABINET, m_root, CABINET);
    return Begin(folder, EnterNoting(m_root, std::string(CABINET) + ".sbd", m_made), name);
}

void CFolderMboxWriter::Flush(CFolderFile& file) {
    if (file.m_pending.empty())
        return;
    m_pWriter->Give(file.m_file.Fd(), file.m_strShown, std::move(file.m_pending));
    // A vector moved from holds no promised content, so it is emptied before it is filled again.
    file.m_pending.clear();
    file.m_nPendingBytes = 0;
}

void CFolderMboxWriter::Write(CExportItem& item) {
    CFolderFile& file = File(SourceFolder(item.m_strPath, m_settings));
    // Counted before the move, which takes the bytes out of the item.
    file.m_nPendingBytes += item.m_strBytes.size();
    file.m_pending.push_back(std::move(item.m_strBytes));
    // Testing for equality is enough: pieces come one at a time, and each Flush starts again from
    // none.
    if (file.m_pending.size() == MOST_PIECES || file.m_nPendingBytes >= FLUSH_SIZE)
        Flush(file);
}

void CFolderMboxWriter::Finish() {
    for (auto& [folder, file] : m_files)
        Flush(*file);
    // Throws when a write failed, before any file has been given its final name.
    m_pWriter->Drain();
    m_pWriter.reset();
    for (auto& [folder, file] : m_files)
        file->m_file.Place(file->m_directory, file->m_strName, file->m_strShown);
}

void CFolderMboxWriter::Abandon() noexcept {
    // Ends the thread first, dropping the chunks that wait. It writes to descriptors the files
    // own, and a closed one could by then belong to another file.
    m_pWriter.reset();
    m_files.clear(); // each temporary goes with its file
    m_made.RemoveAll();
}
