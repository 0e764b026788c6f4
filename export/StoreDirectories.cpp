// SPDX-License-Identifier: GPL-3.0-or-later
#include "StoreDirectories.h"

#include "AsciiCase.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <sys/stat.h>

namespace {

std::string Join(const std::string& directory, const std::string& name) {
    if (directory.empty())
        return name;
    return directory.back() == '/' ? directory + name : directory + "/" + name;
}

// The type the listing gives, asked of the system only when it gives none
// (or a link): a directory of many message files costs no call per file.
bool IsDirectory(const std::string& directory, const dirent& item) {
    if (item.d_type != DT_UNKNOWN && item.d_type != DT_LNK)
        return item.d_type == DT_DIR;
    struct stat status {};
    return ::stat(Join(directory, item.d_name).c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

// Opens the directory for listing and closes it again; a problem when it
// cannot be.
void CheckListable(const std::string& directory, std::vector<CDirectoryProblem>& problems) {
    DIR* listing = ::opendir(directory.empty() ? "." : directory.c_str());
    if (listing == nullptr)
        problems.push_back({directory, std::strerror(errno), false});
    else
        ::closedir(listing);
}

// The visible subdirectories of directory; a problem when it cannot be
// listed.
std::vector<std::string> Subdirectories(const std::string& directory, bool isRoot,
                                        std::vector<CDirectoryProblem>& problems) {
    std::vector<std::string> found;
    DIR* listing = ::opendir(directory.empty() ? "." : directory.c_str());
    if (listing == nullptr) {
        problems.push_back({directory, std::strerror(errno), isRoot});
        return found;
    }
    while (const dirent* item = ::readdir(listing)) {
        if (item->d_name[0] != '.' && IsDirectory(directory, *item))
            found.emplace_back(item->d_name);
    }
    ::closedir(listing);
    std::sort(found.begin(), found.end()); // problems in the same order every run
    return found;
}

bool IsStoreFolder(const std::string& name, const char* wanted) {
    return EqualsIgnoringAsciiCase(name, wanted);
}

} // namespace

std::vector<CDirectoryProblem> FindDirectoryProblems(const CScanSettings& settings) {
    std::vector<CDirectoryProblem> problems;
    if (settings.m_bIncludeArchives)
        CheckListable(settings.m_strArchiveDir, problems);
    const std::string& root = settings.m_strFileCabinetDir;
    for (const std::string& folder : Subdirectories(root, true, problems)) {
        const std::string path = Join(root, folder);
        if (IsStoreFolder(folder, "basket.in") || IsStoreFolder(folder, "basket.out")) {
            CheckListable(path, problems);
        } else if (IsStoreFolder(folder, "cabinet")) {
            for (const std::string& inner : Subdirectories(path, false, problems))
                CheckListable(Join(path, inner), problems);
        }
    }
    return problems;
}
