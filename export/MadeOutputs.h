// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "OutputDirectory.h"
#include "OutputTarget.h"

#include <string>
#include <vector>

// What a run made in its output, so that a cancelled run takes it away
// again: files and directories, each by the directory it stands in (held
// open) and its name, removed last made first. A directory goes only when
// it is empty by then: what was there before the run stays.
class CMadeOutputs {
public:
    void AddFile(const COutputDirectory& directory, const std::string& name);
    void AddDirectory(const COutputDirectory& directory, const std::string& name);
    // The output's own directory, made by the run at path.
    void AddRoot(const std::string& path) { m_strRoot = path; }

    void RemoveAll();

private:
    struct CMade {
        COutputDirectory m_directory;
        std::string m_strName;
        bool m_bIsDirectory;
    };
    static void Remove(const CMade& made);

    std::vector<CMade> m_made;
    std::string m_strRoot;
};

// The directory output of the target, made when missing, and then noted in
// made as the run's own.
[[nodiscard]] COutputDirectory OpenOutputRoot(const COutputTarget& target, CMadeOutputs& made);

// The directory name in directory (COutputDirectory::Enter), noted in made
// when the call made it.
[[nodiscard]] COutputDirectory EnterNoting(const COutputDirectory& directory,
                                           const std::string& name, CMadeOutputs& made);
