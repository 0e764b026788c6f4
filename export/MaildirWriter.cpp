// SPDX-License-Identifier: GPL-3.0-or-later
#include "MaildirWriter.h"

#include "MailHeaders.h"
#include "OutputFolder.h"
#include "OutputMode.h"
#include "TemporaryFile.h"

#include <cstdio>

CMaildirWriter::CMaildirWriter(const COutputTarget& target)
    : m_root(OpenOutputRoot(target, m_made)) {}

const CMaildirWriter::CMaildir& CMaildirWriter::Folder(const CStoreFolder& folder) {
    const auto found = m_folders.find(folder);
    if (found != m_folders.end())
        return found->second;
    COutputDirectory directory = EnterNoting(m_root, OutputFolderName(folder.m_kind), m_made);
    if (folder.m_kind == EFolderKind::Cabinet)
        directory = EnterNoting(directory, folder.m_strName, m_made);
    (void)EnterNoting(directory, "new", m_made);
    CMaildir box{EnterNoting(directory, "tmp", m_made), EnterNoting(directory, "cur", m_made),
                 directory.Shown()};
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
    std::snprintf(name, sizeof name, "%lld.Q%06zu.quorvine:2,S", seconds, ++m_nCount);
    const std::string shown = box.m_cur.Shown(name);
    m_made.NoteHeld(box.m_strShown, item.m_nFolderMode);
    CTemporaryFile file = box.m_tmp.CreateTemporary(ExportedFileMode(item.m_nMode));
    WriteEachPiece(item, [&file, &shown](std::string& bytes) { file.Write(bytes, shown); });
    file.SetTime(seconds, shown);
    m_made.Place(file, box.m_cur, name, shown);
}
