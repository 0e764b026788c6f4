// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "MadeOutputs.h"
#include "MessageWriter.h"
#include "OutputDirectory.h"
#include "OutputNames.h"
#include "OutputTarget.h"

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <vector>

// A Maildir per box of the store under one directory:
//   In-Basket/  Out-Basket/  Archive/  Cabinet/FOLDER/   (each tmp/ new/ cur/)
// Each message is written into tmp/, then renamed into cur/ as read mail
// (":2,S"), and its file takes the message's date as its modification time.
// Names come from the date and the message's place in the run,
// SECONDS.QNNNNNN.quorvine:2,S, so that the same store gives the same names;
// in tmp/ each has a name no one can guess. Every directory is made and
// entered relative to the one above it (COutputDirectory); a cabinet
// folder's is named as COutputNames makes names unique. Only the
// directories of the folder being written are held open: those of the
// folder before are let go, and opened again should it come back.
class CMaildirWriter final : public IMessageWriter {
public:
    // The caller has looked at the output first (CheckDirectoryOutput).
    explicit CMaildirWriter(const COutputTarget& target);

    [[nodiscard]] std::string Shape(const CMailMessage& mail) const override;
    [[nodiscard]] std::string ShapeHead(const CMailMessage& mail) const override;
    [[nodiscard]] std::string ShapeLines(const std::string& lines) const override;
    [[nodiscard]] std::string ShapeEnd() const override;
    void Write(CExportItem& item) override;
    void Finish() override { m_made.Keep(); }
    void Abandon() noexcept override { m_made.RemoveAll(); }
    [[nodiscard]] std::vector<std::string> Left() const override { return m_made.Left(); }

private:
    CMadeOutputs m_made; // first: the root is noted in it as it is opened
    struct CMaildir {
        COutputDirectory m_box;
        COutputDirectory m_tmp;
        COutputDirectory m_cur;
        std::string m_strShown; // the folder's own directory, above the three
    };

    // The Maildir of the store's folder, made with its three directories
    // when new; the folder's before it let go.
    const CMaildir& Folder(const CStoreFolder& folder);
    const CMaildir& Make(const CStoreFolder& folder);
    // The directory of the Maildirs of a kind of folder, entered once for
    // the cabinet.
    COutputDirectory BoxParent(const CStoreFolder& folder);

    COutputDirectory m_root;
    std::optional<COutputDirectory> m_cabinet;
    COutputNames m_cabinetNames; // in m_cabinet
    std::map<CStoreFolder, CMaildir> m_folders;
    const CMaildir* m_pCurrent = nullptr; // the one held open
    std::size_t m_nCount = 0;
};
