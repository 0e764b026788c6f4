// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "BackgroundWriter.h"
#include "MadeOutputs.h"
#include "MessageWriter.h"
#include "OutputDirectory.h"
#include "OutputMode.h"
#include "OutputTarget.h"
#include "TemporaryFile.h"

#include <cstddef>
#include <map>
#include <memory>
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
// bytes go out on one thread of the writer's own for every file.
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

private:
    struct CFolderFile {
        COutputDirectory m_directory;
        std::string m_strName;
        std::string m_strShown;
        CTemporaryFile m_file;
        std::vector<std::string> m_pending;
        std::size_t m_nPendingBytes = 0;
        mode_t m_nHeldMode = ANY_MODE; // its messages' modes, ANDed
    };

    // The file of the store's folder, begun when new.
    CFolderFile& File(const CStoreFolder& folder);
    CFolderFile& Begin(const CStoreFolder& folder, const COutputDirectory& directory,
                       const std::string& name);
    void Flush(CFolderFile& file);
    // The item's modes, for the file that holds it and the directories above.
    void NoteHeld(CFolderFile& file, const CExportItem& item);
    // Gives every file its mode and its name, replacing none before each
    // name is found fit.
    void Place();

    CMadeOutputs m_made; // first: the root is noted in it as it is opened
    COutputDirectory m_root;
    EFolderLayout m_layout;
    // By folder; the cabinet itself, a file of its own in a Thunderbird
    // tree, as a cabinet folder without a name.
    std::map<CStoreFolder, std::unique_ptr<CFolderFile>> m_files;
    std::unique_ptr<CBackgroundWriter> m_pWriter = std::make_unique<CBackgroundWriter>();
};

// One message as a Thunderbird folder holds it: as in an mbox, with
// "X-Mozilla-Status: 0001" (read) as its first header.
[[nodiscard]] std::string ShapeThunderbirdMessage(const CMailMessage& mail);
