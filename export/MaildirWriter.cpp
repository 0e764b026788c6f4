// SPDX-License-Identifier: GPL-3.0-or-later
#include "MaildirWriter.h"

#include "MailHeaders.h"
#include "OutputFolder.h"
#include "OutputMode.h"
#include "TemporaryFile.h"

#include <cstdio>

// Writes each message as a file of its own in the Maildir of its store folder. Write finds or
// makes the folder's directories through Folder, fills a temporary file in tmp, then has m_made
// give it its name in cur. Directories and files are all noted in m_made, which Finish tells to
// keep them and Abandon to remove them. The Shape methods give the bytes of a message with no
// envelope line and no end mark.
CMaildirWriter::CMaildirWriter(const COutputTarget& target)
    : m_root(OpenOutputRoot(target, m_made)) {}

const CMaildirWriter::CMaildir& CMaildirWriter::Folder(const CStoreFolder& folder) {
    const auto found = m_folders.find(folder);
    const CMaildir* box = found != m_folders.end() ? &found->second : nullptr;
    if (box != nullptr && box == m_pCurrent)
        return *box;
    // Closed before Make opens others, so that a store of many folders does not use up the
    // descriptors. The entry stays in the map with its directories closed.
    if (m_pCurrent != nullptr) {
        m_pCurrent->m_cur.Close();
        m_pCurrent->m_tmp.Close();
        m_pCurrent->m_box.Close();
    }
    // Pointers to entries of a std::map stay valid as more are added, so m_pCurrent can be kept
    // from call to call.
    m_pCurrent = box != nullptr ? box : &Make(folder);
    return *m_pCurrent;
}

COutputDirectory CMaildirWriter::BoxParent(const CStoreFolder& folder) {
    if (folder.m_kind != EFolderKind::Cabinet)
        return m_root;
    if (!m_cabinet)
        m_cabinet = EnterNoting(m_root, OutputFolderName(EFolderKind::Cabinet), m_made);
    return *m_cabinet;
}

const CMaildirWriter::CMaildir& CMaildirWriter::Make(const CStoreFolder& folder) {
    // Cabinet folders have names of the user's choosing, which may clash, so each claims a unique
    // one; the other kinds have a fixed name each.
    const std::string name = folder.m_kind == EFolderKind::Cabinet
                                 ? m_cabinetNames.Claim(folder.m_strName)
                                 : std::string(OutputFolderName(folder.m_kind));
    COutputDirectory directory = EnterNoting(BoxParent(folder), name, m_made);
    (void)EnterNoting(directory, "new", m_made);
    COutputDirectory tmp = EnterNoting(directory, "tmp", m_made);
    COutputDirectory cur = EnterNoting(directory, "cur", m_made);
    // Taken before directory is moved into the box below.
    std::string shown = directory.Shown();
    CMaildir box{std::move(directory), std::move(tmp), std::move(cur), std::move(shown)};
    return m_folders.emplace(folder, std::move(box)).first->second;
}

std::string CMaildirWriter::Shape(const CMailMessage& mail) const {
    return mail.m_strHeaders + mail.m_strBody;
}

std::string CMaildirWriter::ShapeHead(const CMailMessage& mail) const {
    return mail.m_strHeaders;
}

std::string CMaildirWriter::ShapeLines(const std::string& lines) const {
    return lines;
}

std::string CMaildirWriter::ShapeEnd() const {
    return {};
}

void CMaildirWriter::Write(CExportItem& item) {
    const CMaildir& box = Folder(item.m_folder);
    const long long seconds = StampSeconds(item.m_header.m_stamp);
    char name[64];
    // The count is raised first and runs over all folders, so messages of the same second get
    // different names. The first message of a run, dated 15 August 1995 14:30:00, becomes
    // 808497000.Q000001.quorvine:2,S.
    std::snprintf(name, sizeof name, "%lld.Q%06zu.quorvine:2,S", seconds, ++m_nCount);
    const std::string shown = box.m_cur.Shown(name);
    m_made.NoteHeld(box.m_strShown, item.m_nFolderMode);
    CTemporaryFile file = box.m_tmp.CreateTemporary(ExportedFileMode(item.m_nMode));
    WriteEachPiece(item, [&file, &shown](std::string& bytes) { file.Write(bytes, shown); });
    // Comes after the writing, which would set the modification time anew, and before Place, so
    // that the file appears in cur complete and with its date.
    file.SetTime(seconds, shown);
    m_made.Place(file, box.m_cur, name, shown);
}
