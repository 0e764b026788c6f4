// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ImapFolders.h"
#include "ImapLanes.h"
#include "ImapServer.h"
#include "MessageWriter.h"

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

// What an upload did, beside what the run counts.
struct CUploadCounts {
    std::size_t m_nUploaded = 0;
    std::size_t m_nAlreadyThere = 0; // matched one on the server and passed over
    std::size_t m_nRefused = 0;      // the server would not take them
    bool m_bCancelled = false;       // a cancel left the batches that waited unsent
    // A folder could not be made or read: running again finishes the job
    // only once the server takes it.
    bool m_bFolderRefused = false;
};

// Whether the user asked the upload to stop; asked on the lanes' threads.
using CStopAsked = std::function<bool()>;

// Told of each message the server refused: its file and the server's reason.
using CRefusalNote = std::function<void(const std::string& path, const std::string& reason)>;

// Uploads each message into the account's folder for its store folder
// (CImapFolders), as the .eml export writes it, on several connections
// side by side (CImapLanes), one folder's messages on one at a time.
// Where the server takes many messages in one command (AppendsMany), a
// folder's messages go in batches of a few hundred or a few megabytes,
// each of which the server stores whole or not at all; a batch it refuses
// is sent again one message at a time, so that the one it will not take
// is named and counted and the others land. A cancel (stopAsked) is
// heard before each batch, also once the scan has given its last message,
// and waits only for the batches being sent, which are small enough to end
// soon; Finish then throws, and the counts say that it was the cancel.
// Before the first message of a folder goes in, the folder is made when
// missing and what it holds is read in one request; a message is then
// passed over when its Message-ID, date and size match one there that no
// other message matched before, so that a run that stopped anywhere is
// finished by running it again, and two messages that share an identifier
// are both uploaded. A message the server refuses for itself is counted
// and the upload goes on; any other failure ends it. Nothing is taken back
// when the run does not finish: what reached the server is whole and
// stays there, the messages that waited for a connection are not sent,
// and the counts say what the server took. The refusals are told on the
// thread that writes.
class CImapWriter final : public IMessageWriter {
public:
    // first is a connection made already; more makes the others, up to
    // `connections` in all.
    CImapWriter(std::unique_ptr<IImapServer> first, CServerMaker more, unsigned connections,
                const std::string& root, CUploadCounts& counts, CRefusalNote refused,
                CStopAsked stopAsked = nullptr);

    [[nodiscard]] std::string Shape(const CMailMessage& mail) const override;
    [[nodiscard]] std::string ShapeHead(const CMailMessage& mail) const override;
    [[nodiscard]] std::string ShapeLines(const std::string& lines) const override;
    [[nodiscard]] std::string ShapeEnd() const override;
    void Write(CExportItem& item) override;
    void Finish() override;
    void Abandon() noexcept override;

private:
    // What the folder held before the run, less what matched since.
    using CHeld = std::map<CServerMessage, std::size_t>;

    // Messages of one folder that go to the server in one command.
    struct CBatch {
        std::string m_strFolder; // its name on the server
        std::vector<CNewMessage> m_messages;
        std::vector<std::string> m_paths; // the store's file of each
        std::size_t m_nBytes = 0;
    };

    CHeld& Open(const CStoreFolder& folder, const std::string& name);
    // Hands the batch gathered so far to the lanes.
    void GiveBatch();
    void Upload(IImapServer& server, const CBatch& batch);
    void UploadOne(IImapServer& server, const std::string& name, const CNewMessage& message,
                   const std::string& path);
    void TellRefusals();

    CImapFolders m_folders;
    CUploadCounts& m_counts;
    CRefusalNote m_refused;
    CStopAsked m_stopAsked;
    std::map<std::string, CHeld> m_held; // by the folder's name on the server
    std::size_t m_nMostInBatch;          // 1 where the server takes one at a time
    CBatch m_batch;                      // being gathered
    // What the lanes' jobs count and the refusals not told yet.
    std::mutex m_mutex;
    std::vector<std::pair<std::string, std::string>> m_refusals;
    // Last, so that its lanes end before what their jobs use goes.
    CImapLanes m_lanes;
};

// How a message's text tells it on the server: its Message-ID and Date
// fields (unfolded, blanks at the ends trimmed) and its size.
[[nodiscard]] CServerMessage ServerMessageOf(const std::string& text);
