// SPDX-License-Identifier: GPL-3.0-or-later
#include "ImapWriter.h"

#include "AsciiCase.h"
#include "EmlWriter.h"
#include "MailHeaders.h"

#include <memory>
#include <string_view>

namespace {

// A batch's bounds: a stop waits for the batches being sent, and a server
// holds a batch's messages until its last one has come. Beyond a hundred or
// two messages a batch saves a server little more.
constexpr std::size_t MOST_IN_BATCH = 200;
constexpr std::size_t MOST_BATCH_BYTES = 2U << 20U;

std::string Trimmed(std::string text) {
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.pop_back();
    std::size_t start = 0;
    while (start < text.size() && (text[start] == ' ' || text[start] == '\t'))
        ++start;
    return text.substr(start);
}

// The value of the first field of that name in the header block, its
// folded lines joined.
std::string FieldOf(std::string_view text, std::string_view name) {
    const std::size_t headEnd = text.find("\r\n\r\n");
    const std::string_view head =
        text.substr(0, headEnd == std::string_view::npos ? text.size() : headEnd + 2);
    std::size_t at = 0;
    while (at < head.size()) {
        std::size_t end = head.find("\r\n", at);
        if (end == std::string_view::npos)
            end = head.size();
        const std::string_view line = head.substr(at, end - at);
        const std::size_t colon = line.find(':');
        if (colon != std::string_view::npos &&
            EqualsIgnoringAsciiCase(line.substr(0, colon), name)) {
            std::string value(line.substr(colon + 1));
            std::size_t next = end + 2;
            while (next < head.size() && (head[next] == ' ' || head[next] == '\t')) {
                std::size_t folded = head.find("\r\n", next);
                if (folded == std::string_view::npos)
                    folded = head.size();
                value += head.substr(next, folded - next);
                next = folded + 2;
            }
            return Trimmed(value);
        }
        at = end + 2;
    }
    return {};
}

} // namespace

CServerMessage ServerMessageOf(const std::string& text) {
    return {FieldOf(text, "Message-ID"), FieldOf(text, "Date"), text.size()};
}

CImapWriter::CImapWriter(std::unique_ptr<IImapServer> first, CServerMaker more,
                         unsigned connections, const std::string& root, CUploadCounts& counts,
                         CRefusalNote refused, CStopAsked stopAsked)
    : m_folders(root, first->Delimiter(), first->Utf8Names()), m_counts(counts),
      m_refused(std::move(refused)), m_stopAsked(std::move(stopAsked)),
      m_nMostInBatch(first->AppendsMany() ? MOST_IN_BATCH : 1),
      m_lanes(std::move(first), std::move(more), connections) {}

std::string CImapWriter::Shape(const CMailMessage& mail) const {
    return CrLfText(mail.m_strHeaders) + CrLfText(mail.m_strBody);
}

std::string CImapWriter::ShapeHead(const CMailMessage& mail) const {
    return CrLfText(mail.m_strHeaders);
}

std::string CImapWriter::ShapeLines(const std::string& lines) const {
    return CrLfText(lines);
}

std::string CImapWriter::ShapeEnd() const {
    return {};
}

CImapWriter::CHeld& CImapWriter::Open(const CStoreFolder& folder, const std::string& name) {
    const auto found = m_held.find(name);
    if (found != m_held.end())
        return found->second;
    const std::vector<std::string> levels = m_folders.LevelsOf(folder);
    CHeld held;
    m_lanes.Call(
        [&](IImapServer& server) {
            try {
                for (const std::string& level : levels)
                    server.EnsureFolder(level);
                for (const CServerMessage& message : server.ReadFolder(name))
                    ++held[message];
            } catch (const CImapError& error) {
                if (error.Kind() == CImapError::EKind::Folder) {
                    const std::lock_guard lock(m_mutex);
                    m_counts.m_bFolderRefused = true;
                }
                throw;
            }
        },
        name);
    return m_held.emplace(name, std::move(held)).first->second;
}

void CImapWriter::Write(CExportItem& item) {
    TellRefusals();
    const std::string name = m_folders.NameOf(item.m_folder);
    // A command adds to one folder.
    if (name != m_batch.m_strFolder)
        GiveBatch();
    CHeld& held = Open(item.m_folder, name);
    // The server takes a message with its length first: a long one is
    // gathered whole.
    std::string text;
    WriteEachPiece(item, [&text](std::string& piece) { text += piece; });
    const auto there = held.find(ServerMessageOf(text));
    if (there != held.end()) {
        if (--there->second == 0)
            held.erase(there);
        const std::lock_guard lock(m_mutex);
        ++m_counts.m_nAlreadyThere;
        return;
    }
    if (m_batch.m_nBytes + text.size() > MOST_BATCH_BYTES)
        GiveBatch();
    m_batch.m_strFolder = name;
    m_batch.m_nBytes += text.size();
    m_batch.m_messages.push_back({std::move(text), StampSeconds(item.m_header.m_stamp)});
    m_batch.m_paths.push_back(item.m_strPath);
    if (m_batch.m_messages.size() >= m_nMostInBatch)
        GiveBatch();
}

void CImapWriter::GiveBatch() {
    if (m_batch.m_messages.empty())
        return;
    auto batch = std::make_shared<const CBatch>(std::move(m_batch));
    m_batch = {};
    m_lanes.Give([this, batch](IImapServer& server) { Upload(server, *batch); }, batch->m_nBytes,
                 batch->m_strFolder);
}

// On a lane's thread.
void CImapWriter::Upload(IImapServer& server, const CBatch& batch) {
    if (m_stopAsked && m_stopAsked()) {
        {
            const std::lock_guard lock(m_mutex);
            m_counts.m_bCancelled = true;
        }
        throw CImapError(CImapError::EKind::Stop, "the upload was stopped");
    }
    if (batch.m_messages.size() > 1 && server.AppendsMany()) {
        try {
            server.AppendAll(batch.m_strFolder, batch.m_messages);
            const std::lock_guard lock(m_mutex);
            m_counts.m_nUploaded += batch.m_messages.size();
            return;
        } catch (const CImapError& error) {
            // The server refused them as one: one at a time, the message
            // it will not take is named and the others land.
            if (error.Kind() != CImapError::EKind::Message)
                throw;
        }
    }
    for (std::size_t i = 0; i < batch.m_messages.size(); ++i)
        UploadOne(server, batch.m_strFolder, batch.m_messages[i], batch.m_paths[i]);
}

void CImapWriter::UploadOne(IImapServer& server, const std::string& name,
                            const CNewMessage& message, const std::string& path) {
    try {
        server.Append(name, message.m_strText, message.m_nSeconds);
    } catch (const CImapError& error) {
        // A refusal that ends the run (a full account) names the message
        // as one the run goes on after does.
        if (error.Kind() == CImapError::EKind::Stop)
            throw CImapError(error.Kind(), path + ": " + error.what());
        if (error.Kind() != CImapError::EKind::Message)
            throw;
        const std::lock_guard lock(m_mutex);
        ++m_counts.m_nRefused;
        m_refusals.emplace_back(path, error.what());
        return;
    }
    const std::lock_guard lock(m_mutex);
    ++m_counts.m_nUploaded;
}

void CImapWriter::TellRefusals() {
    std::vector<std::pair<std::string, std::string>> refusals;
    {
        const std::lock_guard lock(m_mutex);
        refusals.swap(m_refusals);
    }
    if (!m_refused)
        return;
    for (const auto& [path, reason] : refusals)
        m_refused(path, reason);
}

void CImapWriter::Finish() {
    // A failure is followed by Abandon, which tells what is left to tell.
    GiveBatch();
    m_lanes.Finish();
    TellRefusals();
}

void CImapWriter::Abandon() noexcept {
    m_lanes.Drop();
    try {
        TellRefusals();
    } catch (...) {
        // The run ends with its own failure; a note that cannot be told
        // is not one more.
    }
}
