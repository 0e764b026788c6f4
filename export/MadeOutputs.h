// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "OutputDirectory.h"
#include "OutputTarget.h"

#include <map>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

class CTemporaryFile;

// What a run made in its output and what it replaced there, so that a run
// that is not whole (cancelled, or failed) leaves what was there before:
// files and directories, each by the directory it stands in and its name.
// A directory the writer let go of is opened again to be worked in and let
// go after its last entry, so that Keep and RemoveAll hold no more open than
// the writer did. A file of the same name that a file of the run replaces is moved
// aside first, under a hidden name in its own directory, and stays there
// until the run is whole (Keep), when it goes; else (RemoveAll) the run's
// files go, each file moved aside is put back, last made first, and a
// directory the run made goes when it is empty by then. What cannot be done
// is told in Left, a line each.
//
// The directories the run made are private to the user while it runs; once
// it is whole each takes the mode of the most private store folder whose
// mail it holds (NoteHeld, ExportedDirectoryMode). Directories that were
// there before keep theirs.
class CMadeOutputs {
public:
    void AddDirectory(const COutputDirectory& directory, const std::string& name);
    // The output's own directory, made by the run at path.
    void AddRoot(const COutputDirectory& root, const std::string& path);

    // Gives the temporary file its name in the directory into; a regular
    // file of that name is moved aside first (anything else is refused).
    // shown names the file in failures.
    void Place(CTemporaryFile& file, const COutputDirectory& into, const std::string& name,
               const std::string& shown);

    // Mail of a store folder of the mode lies at path, a file or directory of
    // the output as Shown gives it: every directory the run made at, above
    // or within path becomes no more open than the mode.
    void NoteHeld(const std::string& path, mode_t mode);

    // The run is whole: the directories it made take their modes (throws
    // CExportError when one cannot), then the files moved aside go.
    void Keep();
    // The run is not whole: everything it made goes and what it moved aside
    // is put back.
    void RemoveAll() noexcept;

    // What Keep or RemoveAll could not do, one line each, "PATH ...: why".
    [[nodiscard]] const std::vector<std::string>& Left() const { return m_left; }

private:
    struct CMade {
        COutputDirectory m_directory;
        std::string m_strName;
        std::string m_strShown;
        bool m_bIsDirectory;
        std::string m_strAside; // a file: the name of the one it replaced, moved aside
        bool m_bPlaced = false; // a file: it has its name
        mode_t m_nMode = 0;     // a directory: the mode of the mail it holds
    };

    // Does what with each entry, last made first.
    template <typename Do> void EachLastFirst(const Do& what);
    void RemoveAside(const CMade& made) noexcept;
    void TakeBack(const CMade& made) noexcept;
    // The descriptor of the directory made stands in; -1, with the reason
    // in why, when it cannot be opened again.
    [[nodiscard]] static int DirectoryFd(const CMade& made, std::string& why) noexcept;
    // Takes back what made put in the directory fd: false, with errno,
    // when it cannot.
    [[nodiscard]] static bool TakenBackIn(int fd, const CMade& made) noexcept;
    // The line of Left for what is left of made, and why.
    [[nodiscard]] static std::string LeftLine(const CMade& made, const std::string& why);
    void RemoveRoot() noexcept;

    std::vector<CMade> m_made;
    std::optional<COutputDirectory> m_root;
    std::string m_strRoot;
    mode_t m_nRootMode = ANY_MODE;
    std::map<std::string, mode_t> m_held; // the modes noted at each path
    std::vector<std::string> m_left;
};

// The directory output of the target, made when missing, and then noted in
// made as the run's own.
[[nodiscard]] COutputDirectory OpenOutputRoot(const COutputTarget& target, CMadeOutputs& made);

// The directory name in directory (COutputDirectory::Enter), noted in made
// when the call made it.
[[nodiscard]] COutputDirectory EnterNoting(const COutputDirectory& directory,
                                           const std::string& name, CMadeOutputs& made);
