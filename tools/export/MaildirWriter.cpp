/*
 * Files each exported message as a single file in a Maildir tree whose folders follow the place
 * the message came from. Write chooses the folder with SourceFolder, has Folder create it when
 * needed, writes the bytes under "tmp" and only then renames the file into "cur", so that no
 * half-written message appears there. The set of folders made and the message count last as long
 * as the writer and are shared by its calls.
 */
#include "MaildirWriter.h"

#include "AsciiCase.h"
#include "MailHeaders.h"
#include "OutputFiles.h"

#include <cstdio>

namespace {

std::string WithSeparator(const std::string& directory) {
    // An empty directory stays empty, so that relative paths still match it; adding a slash would
    // turn it into the root.
    if (directory.empty() || directory.back() == '/')
        return directory;
    return directory + "/";
}

// The path's rest after directory, when the path lies in it.
bool Below(const std::string& path, const std::string& directory, std::string& rest) {
    // The closing slash keeps a directory "CAB" from claiming the path "CABINET/x".
    const std::string prefix = WithSeparator(directory);
    if (!path.starts_with(prefix))
        return false;
    rest = path.substr(prefix.size());
    return true;
}

} // namespace

std::string SourceFolder(const std::string& path, const CScanSettings& settings) {
    std::string rest;
    // Asked before the File Cabinet, so that an archive directory inside it is still told apart. A
    // path with a further slash lies deeper than the archive's own files and goes on to the next
    // test.
    if (settings.includeArchives && Below(path, settings.archiveDir, rest) &&
        rest.find('/') == std::string::npos)
        return "Archive";
    if (!Below(path, settings.fileCabinetDir, rest))
        return "Archive";
    const std::string box = rest.substr(0, rest.find('/'));
    if (EqualsIgnoringAsciiCase(box, "basket.in"))
        return "In-Basket";
    if (EqualsIgnoringAsciiCase(box, "basket.out"))
        return "Out-Basket";
    if (box.size() == rest.size())
        return "Cabinet";
    // For the cabinet "FC/", the path "FC/cabinet/Letters/a.plx" leaves the rest
    // "cabinet/Letters/a.plx", the box "cabinet" and the inner part "Letters/a.plx", which gives
    // "Cabinet/Letters".
    const std::string inner = rest.substr(box.size() + 1);
    return "Cabinet/" + inner.substr(0, inner.find('/'));
}

CMaildirWriter::CMaildirWriter(std::string directory, CScanSettings settings)
    : m_directory(WithSeparator(directory)), m_settings(std::move(settings)) {
    MakeDirectories(m_directory);
}

std::string CMaildirWriter::Folder(const std::string& name) {
    const std::string folder = m_directory + name + "/";
    // The insertion succeeds only for a name not seen before, so the three directories are made
    // once per folder and writer.
    if (m_made.insert(name).second) {
        for (const char* part : {"tmp", "new", "cur"})
            MakeDirectories(folder + part);
    }
    return folder;
}

std::string CMaildirWriter::Shape(const CMailMessage& mail) const {
    return mail.headers + mail.body;
}

void CMaildirWriter::Write(CExportItem& item) {
    const std::string folder = Folder(SourceFolder(item.path, m_settings));
    const long long seconds = StampSeconds(item.header.m_stamp);
    char name[64];
    // The count keeps names apart when stamps are equal: the first message, stamped 15 Aug 1995
    // 14:30:00, becomes "808497000.Q000001.quorvine".
    std::snprintf(name, sizeof name, "%lld.Q%06zu.quorvine", seconds, ++m_nCount);
    const std::string temporary = folder + "tmp/" + name;
    // In Maildir names ":2," begins the flags, and S marks the message as seen.
    const std::string final = folder + "cur/" + name + ":2,S";
    WriteWholeFile(temporary, item.bytes);
    RenameFile(temporary, final);
    SetModificationTime(final, seconds);
}
