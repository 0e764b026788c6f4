// SPDX-License-Identifier: GPL-3.0-or-later
#include "MadeOutputs.h"

#include "MessageWriter.h"

#include <fcntl.h>
#include <iterator>
#include <unistd.h>

void CMadeOutputs::Remove(const CMade& made) {
    try {
        ::unlinkat(made.m_directory.Fd(), made.m_strName.c_str(),
                   made.m_bIsDirectory ? AT_REMOVEDIR : 0);
    } catch (const CExportError&) {
        // Its directory cannot be opened again, or is another one now:
        // what stands there is not the run's to remove.
    }
}

void CMadeOutputs::AddFile(const COutputDirectory& directory, const std::string& name) {
    m_made.push_back({directory, name, false});
}

void CMadeOutputs::AddDirectory(const COutputDirectory& directory, const std::string& name) {
    m_made.push_back({directory, name, true});
}

void CMadeOutputs::RemoveAll() {
    for (auto made = m_made.rbegin(); made != m_made.rend(); ++made) {
        Remove(*made);
        // A directory let go of is opened again to be emptied, and let go
        // again after its last entry, so that no more are open than while
        // the run wrote.
        const auto next = std::next(made);
        if (next == m_made.rend() || !next->m_directory.SameAs(made->m_directory))
            made->m_directory.Close();
    }
    m_made.clear();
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
