// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "BackgroundWriter.h"
#include "MadeOutputs.h"
#include "MessageWriter.h"
#include "OutputDirectory.h"
#include "OutputMode.h"
#include "OutputNames.h"
#include "OutputTarget.h"
#include "TemporaryFile.h"

#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// How the mbox files of the store's folders lie in the output directory.
enum class EFolderLayout {
    // In-Basket  Out-Basket  Archive  Cabinet/FOLDER
    PerFolder,
    // As a mail program keeps local folders: In-Basket  Out-Basket  Archive
    // Cabinet (an mbox of its own, empty)  Cabinet.sbd/FOLDER; every message
    // marked read with "X-Mozilla-Status: 0001" after its "From " line.
    Thunderbird,
};

// One mbox file per folder of the store (OutputFolderName), each shaped as
// CMboxWriter shapes its one file, written under a temporary name in its
// directory and given its name only when the run is whole: each name is
// looked at before any file is replaced, and the files replaced are put
// back when the run still fails (CMadeOutputs). Each file is no more open
// than the most private message it holds. Directories are
// made and entered relative to the one above them (COutputDirectory); the
// bytes go out on one thread of the writer's own for every file. A cabinet
// folder's file is named as COutputNames makes names unique, in a
// Thunderbird tree as Thunderbird shows it (ThunderbirdFolderName). At most
// MOST_OPEN_FILES files are open at a time: the one left longest is closed
// and opened again when its folder comes back.
class CFolderMboxWriter final : public IMessageWriter {
public:
    // The caller has looked at the output first (CheckDirectoryOutput).
    CFolderMboxWriter(const COutputTarget& target, EFolderLayout layout);
    ~CFolderMboxWriter() override;

    [[nodiscard]] std::string Shape(const CMailMessage& mail) const override;
    [[nodiscard]] std::string ShapeHead(const CMailMessage& mail) const override;
    [[nodiscard]] std::string ShapeLines(const std::string& lines) const override;
    [[nodiscard]] std::string ShapeEnd() const override;
    void Write(CExportItem& item) override;
    void Finish() override;
    void Abandon() noexcept override;
    [[nodiscard]] std::vector<std::string> Left() const override { return m_made.Left(); }

    CFolderMboxWriter(const CFolderMboxWriter&) = delete;
    CFolderMboxWriter& operator=(const CFolderMboxWriter&) = delete;

    static constexpr std::size_t MOST_OPEN_FILES = 16;

private:
    struct CFolderFile {
        COutputDirectory m_directory;
        std::string m_strName;
        std::string m_strShown;
        CTemporaryFile m_file;
        std::vector<std::string> m_pending;
        std::size_t m_nPendingBytes = 0;
        std::size_t m_nUsed = 0;       // when last written to
        mode_t m_nHeldMode = ANY_MODE; // its messages' modes, ANDed
    };

    // The file of the store's folder, begun when new.
    CFolderFile& File(const CStoreFolder& folder);
    CFolderFile& Begin(const CStoreFolder& folder, const COutputDirectory& directory,
                       const std::string& name);
    void Flush(CFolderFile& file);
    // The file open, and marked as the one used last.
    CFolderFile& Use(CFolderFile& file);
    // Closes the open file left longest when MOST_OPEN_FILES are open.
    void MakeRoom();
    // The directory of the cabinet folders' files, entered once.
    const COutputDirectory& CabinetDirectory();
    // The name of a cabinet folder's file.
    [[nodiscard]] std::string CabinetFileName(const CStoreFolder& folder);
    // The item's modes, for the file that holds it and the directories above.
    void NoteHeld(CFolderFile& file, const CExportItem& item);
    // Gives every file its mode and its name, replacing none before each
    // name is found fit.
    void Place();
    // Gives one file its mode, opened again for it when it was let go, and
    // its name.
    void PlaceFile(CFolderFile& file);

    CMadeOutputs m_made; // first: the root is noted in it as it is opened
    COutputDirectory m_root;
    EFolderLayout m_layout;
    // By folder; the cabinet itself, a file of its own in a Thunderbird
    // tree, as a cabinet folder without a name.
    std::map<CStoreFolder, std::unique_ptr<CFolderFile>> m_files;
    std::optional<COutputDirectory> m_cabinet;
    COutputNames m_cabinetNames; // in m_cabinet
    std::size_t m_nOpen = 0;     // files open
    std::size_t m_nUses = 0;
    std::unique_ptr<CBackgroundWriter> m_pWriter = std::make_unique<CBackgroundWriter>();
};

// One message as a Thunderbird folder holds it: as in an mbox, with
// "X-Mozilla-Status: 0001" (read) as its first header.
[[nodiscard]] std::string ShapeThunderbirdMessage(const CMailMessage& mail);
