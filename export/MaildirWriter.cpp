// SPDX-License-Identifier: GPL-3.0-or-later
#include "MaildirWriter.h"

#include "AsciiCase.h"
#include "MailHeaders.h"
#include "TemporaryFile.h"

#include <algorithm>
#include <cstdio>

namespace {

// Writes each message as a file of its own into a tree of mail folders. SourceFolder derives the
// folder from the message's path, and Folder makes its directories on first use and keeps them
// open for later messages. Write fills a temporary file in tmp, dates it and places it in cur.
// What gets made is noted in m_made, from which Abandon removes it.
std::string WithSeparator(const std::string& directory) {
    if (directory.empty() || directory.back() == '/')
        return directory;
    return directory + "/";
}

// The path's rest after directory, when the path lies in it.
bool Below(const std::string& path, const std::string& directory, std::string& rest) {
    // The slash at the end keeps "/mail" from matching "/mailbox/x".
    const std::string prefix = WithSeparator(directory);
    if (!path.starts_with(prefix))
        return false;
    rest = path.substr(prefix.size());
    return true;
}

} // namespace

std::string SourceFolder(const std::string& path, const CScanSettings& settings) {
    std::string rest;
    // Only files directly in the archive directory count; deeper ones go on to the cabinet test,
    // so a cabinet lying inside it keeps its folders.
    if (settings.m_bIncludeArchives && Below(path, settings.m_strArchiveDir, rest) &&
        rest.find('/') == std::string::npos)
        return "Archive";
    if (!Below(path, settings.m_strFileCabinetDir, rest))
        return "Archive";
    const std::string box = rest.substr(0, rest.find('/'));
    if (EqualsIgnoringAsciiCase(box, "basket.in"))
        return "In-Basket";
    if (EqualsIgnoringAsciiCase(box, "basket.out"))
        return "Out-Basket";
    if (box.size() == rest.size())
        return "Cabinet";
    const std::string inner = rest.substr(box.size() + 1);
    // Only the first level counts: a rest of "x/WORK/a/b" gives "Cabinet/WORK".
    return "Cabinet/" + inner.substr(0, inner.find('/'));
}

CMaildirWriter::CMaildirWriter(const COutputTarget& target, CScanSettings settings)
    : m_root(OpenOutputRoot(target, m_made)), m_settings(std::move(settings)) {}

const CMaildirWriter::CMaildir& CMaildirWriter::Folder(const std::string& name) {
    const auto found = m_folders.find(name);
    if (found != m_folders.end())
        return found->second;
    COutputDirectory folder = m_root;
    // Enters one part per round: for "Cabinet/WORK" first 0 to 7, then 8 to 12; start is then 13,
    // past the end.
    for (std::size_t start = 0; start <= name.size();) {
        const std::size_t end = std::min(name.find('/', start), name.size());
        folder = EnterNoting(folder, name.substr(start, end - start), m_made);
        start = end + 1;
    }
    (void)EnterNoting(folder, "new", m_made);
    CMaildir box{EnterNoting(folder, "tmp", m_made), EnterNoting(folder, "cur", m_made)};
    // Map entries do not move when others are added, so the returned reference stays valid.
    return m_folders.emplace(name, std::move(box)).first->second;
}

std::string CMaildirWriter::Shape(const CMailMessage& mail) const {
    return mail.m_strHeaders + mail.m_strBody;
}

void CMaildirWriter::Write(CExportItem& item) {
    const CMaildir& box = Folder(SourceFolder(item.m_strPath, m_settings));
    const long long seconds = StampSeconds(item.m_header.m_stamp);
    char name[64];
    // The count rises with each message, so two of the same minute still get different names.
    std::snprintf(name, sizeof name, "%lld.Q%06zu.quorvine:2,S", seconds, ++m_nCount);
    const std::string shown = box.m_cur.Shown(name);
    CTemporaryFile file = box.m_tmp.CreateTemporary();
    file.Write(item.m_strBytes, shown);
    // Set after the writing, which would itself change the modification time.
    file.SetTime(seconds, shown);
    file.Place(box.m_cur, name, shown);
    // Noted only once placed, so a failure in an earlier step leaves no entry for this name.
    m_made.AddFile(box.m_cur, name);
}
