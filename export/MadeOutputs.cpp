// SPDX-License-Identifier: GPL-3.0-or-later
#include "MadeOutputs.h"

#include <fcntl.h>
#include <unistd.h>

// Records each file and directory a run creates, together with the directory that holds it, and
// removes them again on request. The two opening functions hand on a flag that the open call sets,
// so a directory that was already there is not recorded.
void CMadeOutputs::AddFile(const COutputDirectory& directory, const std::string& name) {
    m_made.push_back({directory, name, false});
}

void CMadeOutputs::AddDirectory(const COutputDirectory& directory, const std::string& name) {
    m_made.push_back({directory, name, true});
}

void CMadeOutputs::RemoveAll() {
    for (auto made = m_made.rbegin(); made != m_made.rend(); ++made)
        ::unlinkat(made->m_directory.Fd(), made->m_strName.c_str(),
                   made->m_bIsDirectory ? AT_REMOVEDIR : 0);
    m_made.clear();
    // The root goes after its entries, because rmdir takes only an empty directory. An empty path
    // means no root was noted.
    if (!m_strRoot.empty())
        ::rmdir(m_strRoot.c_str());
    m_strRoot.clear();
}

COutputDirectory OpenOutputRoot(const COutputTarget& target, CMadeOutputs& made) {
    bool madeRoot = false;
    COutputDirectory root =
        COutputDirectory::Open(target.m_strDirectory, target.m_strShown, true, &madeRoot);
    if (madeRoot)
        made.AddRoot(target.m_strDirectory);
    return root;
}

COutputDirectory EnterNoting(const COutputDirectory& directory, const std::string& name,
                             CMadeOutputs& made) {
    bool madeNow = false;
    COutputDirectory entered = directory.Enter(name, &madeNow);
    if (madeNow)
        made.AddDirectory(directory, name);
    return entered;
}
