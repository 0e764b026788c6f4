// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "MadeOutputs.h"
#include "MessageWriter.h"
#include "OutputDirectory.h"
#include "OutputTarget.h"

#include <cstddef>
#include <map>
#include <string>
#include <vector>

// A Maildir per box of the store under one directory:
//   In-Basket/  Out-Basket/  Archive/  Cabinet/FOLDER/   (each tmp/ new/ cur/)
// Each message is written into tmp/, then renamed into cur/ as read mail
// (":2,S"), and its file takes the message's date as its modification time.
// Names come from the date and the message's place in the run,
// SECONDS.QNNNNNN.quorvine:2,S, so that the same store gives the same names;
// in tmp/ each has a name no one can guess. Every directory is made and
// entered relative to the one above it (COutputDirectory).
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
        COutputDirectory m_tmp;
        COutputDirectory m_cur;
        std::string m_strShown; // the folder's own directory, above the three
    };

    // The Maildir of the store's folder, made with its three directories
    // when new.
    const CMaildir& Folder(const CStoreFolder& folder);

    COutputDirectory m_root;
    std::map<CStoreFolder, CMaildir> m_folders;
    std::size_t m_nCount = 0;
};
