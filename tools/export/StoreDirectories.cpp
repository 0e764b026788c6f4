/*
 * Walks the folders of the store and notes each one on its way that cannot be listed.
 * Subdirectories does two jobs: its result leads the walk one level down, and a failed listing is
 * added to the problem list that FindDirectoryProblems hands through the calls. Where only the
 * check matters, the result is dropped.
 */
#include "StoreDirectories.h"

#include "AsciiCase.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <sys/stat.h>

namespace {

std::string Join(const std::string& directory, const std::string& name) {
    // An empty directory means the current one; a slash before the name would make it a path from
    // the root.
    if (directory.empty())
        return name;
    return directory.back() == '/' ? directory + name : directory + "/" + name;
}

bool IsDirectory(const std::string& path) {
    struct stat status {};
    // stat follows links, so a link to a directory counts as one, while a dangling link does not.
    return ::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

// The visible subdirectories of directory; a problem when it cannot be
// listed.
std::vector<std::string> Subdirectories(const std::string& directory, bool isRoot,
                                        std::vector<CDirectoryProblem>& problems) {
    std::vector<std::string> found;
    DIR* listing = ::opendir(directory.empty() ? "." : directory.c_str());
    if (listing == nullptr) {
        problems.push_back({directory, std::strerror(errno), isRoot});
        // The empty result ends the walk below this directory, so one failure is noted once and
        // not again for its contents.
        return found;
    }
    while (const dirent* item = ::readdir(listing)) {
        const std::string name = item->d_name;
        // The leading dot also rules out "." and "..". The name is joined to its directory because
        // readdir gives it alone.
        if (name[0] != '.' && IsDirectory(Join(directory, name)))
            found.push_back(name);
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
    // The archive is listed once and not walked further; its problem is not marked as one of the
    // root.
    if (settings.includeArchives)
        (void)Subdirectories(settings.archiveDir, false, problems);
    const std::string& root = settings.fileCabinetDir;
    for (const std::string& folder : Subdirectories(root, true, problems)) {
        // Uses the name as it was found, since the comparisons below ignore case but the file
        // system may not.
        const std::string path = Join(root, folder);
        // A basket is itself the last level, while the cabinet has one more: for "cabinet/Letters"
        // both "cabinet" and "Letters" are listed. Folders with other names are passed over.
        if (IsStoreFolder(folder, "basket.in") || IsStoreFolder(folder, "basket.out")) {
            (void)Subdirectories(path, false, problems);
        } else if (IsStoreFolder(folder, "cabinet")) {
            for (const std::string& inner : Subdirectories(path, false, problems))
                (void)Subdirectories(Join(path, inner), false, problems);
        }
    }
    return problems;
}
