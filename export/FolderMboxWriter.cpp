// SPDX-License-Identifier: GPL-3.0-or-later
#include "FolderMboxWriter.h"

#include "MboxWriter.h"
#include "OutputFolder.h"
#include "OutputMode.h"

namespace {

// As CMboxWriter: calls of about a megabyte, at most this many pieces.
constexpr std::size_t FLUSH_SIZE = 1 << 20;
// WriteAll hands all pieces of a chunk to one writev, and Linux refuses more than 1024 in a call.
constexpr std::size_t MOST_PIECES = 1024;

// The header that marks a message read.
constexpr const char* READ_STATUS = "X-Mozilla-Status: 0001\n";

} // namespace

std::string ShapeThunderbirdMessage(const CMailMessage& mail) {
    return ShapeMboxMessage(mail, READ_STATUS);
}

CFolderMboxWriter::CFolderMboxWriter(const COutputTarget& target, EFolderLayout layout)
    : m_root(OpenOutputRoot(target, m_made)), m_layout(layout) {}

CFolderMboxWriter::~CFolderMboxWriter() {
    m_pWriter.reset(); // before the files it writes are closed and removed
}

std::string CFolderMboxWriter::Shape(const CMailMessage& mail) const {
    return m_layout == EFolderLayout::Thunderbird ? ShapeThunderbirdMessage(mail)
                                                  : ShapeMboxMessage(mail);
}

std::string CFolderMboxWriter::ShapeHead(const CMailMessage& mail) const {
    return m_layout == EFolderLayout::Thunderbird ? ShapeMboxHead(mail, READ_STATUS)
                                                  : ShapeMboxHead(mail);
}

std::string CFolderMboxWriter::ShapeLines(const std::string& lines) const {
    return QuotedFromLines(lines);
}

std::string CFolderMboxWriter::ShapeEnd() const {
    return MBOX_MESSAGE_END;
}

CFolderMboxWriter::CFolderFile& CFolderMboxWriter::Begin(const CStoreFolder& folder,
                                                         const COutputDirectory& directory,
                                                         const std::string& name) {
    directory.CheckReplaceable(name); // fails before the folder is written
    MakeRoom();
    auto file = std::make_unique<CFolderFile>(CFolderFile{
        directory, name, directory.Shown(name), directory.CreateTemporary(), {}, 0, 0, ANY_MODE});
    ++m_nOpen;
    return Use(*m_files.emplace(folder, std::move(file)).first->second);
}

CFolderMboxWriter::CFolderFile& CFolderMboxWriter::Use(CFolderFile& file) {
    file.m_nUsed = ++m_nUses;
    if (!file.m_file.IsOpen()) {
        MakeRoom();
        file.m_file.Reopen(file.m_strShown);
        ++m_nOpen;
    }
    return file;
}

void CFolderMboxWriter::MakeRoom() {
    if (m_nOpen < MOST_OPEN_FILES)
        return;
    CFolderFile* oldest = nullptr;
    for (auto& [folder, file] : m_files) {
        if (file->m_file.IsOpen() && (oldest == nullptr || file->m_nUsed < oldest->m_nUsed))
            oldest = file.get();
    }
    // Whatever waits for it goes out before its descriptor does.
    Flush(*oldest);
    m_pWriter->Drain();
    oldest->m_file.Close(oldest->m_strShown);
    --m_nOpen;
}

std::string CFolderMboxWriter::CabinetFileName(const CStoreFolder& folder) {
    return m_cabinetNames.Claim(m_layout == EFolderLayout::Thunderbird
                                    ? ThunderbirdFolderName(folder.m_strName)
                                    : folder.m_strName);
}

CFolderMboxWriter::CFolderFile& CFolderMboxWriter::File(const CStoreFolder& folder) {
    const auto found = m_files.find(folder);
    if (found != m_files.end())
        return Use(*found->second);
    if (folder.m_kind != EFolderKind::Cabinet)
        return Begin(folder, m_root, OutputFolderName(folder.m_kind));
    return Begin(folder, CabinetDirectory(), CabinetFileName(folder));
}

const COutputDirectory& CFolderMboxWriter::CabinetDirectory() {
    if (m_cabinet)
        return *m_cabinet;
    const std::string name = OutputFolderName(EFolderKind::Cabinet);
    if (m_layout == EFolderLayout::PerFolder)
        return m_cabinet.emplace(EnterNoting(m_root, name, m_made));
    // A mail program shows the folders of X.sbd under the folder X, which
    // must be there as a file of its own.
    (void)Begin(CStoreFolder{EFolderKind::Cabinet, {}}, m_root, name);
    return m_cabinet.emplace(EnterNoting(m_root, name + ".sbd", m_made));
}

void CFolderMboxWriter::Flush(CFolderFile& file) {
    if (file.m_pending.empty())
        return;
    m_pWriter->Give(file.m_file.Fd(), file.m_strShown, std::move(file.m_pending));
    // A vector moved from holds no promised content, so it is emptied before it is filled again.
    file.m_pending.clear();
    file.m_nPendingBytes = 0;
}

void CFolderMboxWriter::NoteHeld(CFolderFile& file, const CExportItem& item) {
    file.m_nHeldMode &= item.m_nMode;
    m_made.NoteHeld(file.m_strShown, item.m_nFolderMode);
    // The cabinet's own file in a Thunderbird tree, empty, stands for the
    // folders under it: as private as their mail.
    if (item.m_folder.m_kind != EFolderKind::Cabinet)
        return;
    const auto cabinet = m_files.find(CStoreFolder{EFolderKind::Cabinet, {}});
    if (cabinet != m_files.end())
        cabinet->second->m_nHeldMode &= item.m_nMode;
}

void CFolderMboxWriter::Write(CExportItem& item) {
    CFolderFile& file = File(item.m_folder);
    NoteHeld(file, item);
    WriteEachPiece(item, [this, &file](std::string& bytes) {
        file.m_nPendingBytes += bytes.size();
        file.m_pending.push_back(std::move(bytes));
        if (file.m_pending.size() == MOST_PIECES || file.m_nPendingBytes >= FLUSH_SIZE)
            Flush(file);
    });
}

void CFolderMboxWriter::Finish() {
    for (auto& [folder, file] : m_files)
        Flush(*file);
    m_pWriter->Drain();
    m_pWriter.reset();
    Place();
    m_made.Keep();
}

void CFolderMboxWriter::Place() {
    // Every name is looked at before any file is replaced.
    for (auto& [folder, file] : m_files)
        file->m_directory.CheckReplaceable(file->m_strName);
    for (auto& [folder, file] : m_files)
        PlaceFile(*file);
}

void CFolderMboxWriter::PlaceFile(CFolderFile& file) {
    // Its mode is set on its descriptor, as it is placed: never on a name
    // that could be another file by then.
    if (!file.m_file.IsOpen())
        file.m_file.Reopen(file.m_strShown);
    file.m_file.SetMode(ExportedFileMode(file.m_nHeldMode), file.m_strShown);
    m_made.Place(file.m_file, file.m_directory, file.m_strName, file.m_strShown);
}

void CFolderMboxWriter::Abandon() noexcept {
    // Ends the thread first, dropping the chunks that wait. It writes to descriptors the files
    // own, and a closed one could by then belong to another file.
    m_pWriter.reset();
    m_files.clear(); // each temporary goes with its file
    m_made.RemoveAll();
}
