// SPDX-License-Identifier: GPL-3.0-or-later
#include "MboxWriter.h"

#include "OutputMode.h"

#include <unistd.h>

namespace {

// Written out in calls of about this many bytes, and at most this many
// messages (the system's limit on pieces of one call).
constexpr std::size_t FLUSH_SIZE = 1 << 20;
constexpr std::size_t MOST_PIECES = 1024;

} // namespace

void AppendQuotingFromLines(const std::string& text, std::string& out) {
    constexpr std::string_view FROM = "From ";
    std::size_t copied = 0;
    std::size_t at = text.find(FROM);
    while (at != std::string::npos) {
        std::size_t lineStart = at;
        while (lineStart > 0 && text[lineStart - 1] == '>')
            --lineStart;
        if (lineStart == 0 || text[lineStart - 1] == '\n') {
            out.append(text, copied, lineStart - copied);
            out += '>';
            copied = lineStart;
        }
        at = text.find(FROM, at + 1);
    }
    out.append(text, copied, std::string::npos);
}

CMboxWriter::CMboxWriter(const COutputTarget& target)
    : m_shown(target.m_strShown), m_name(target.m_strName) {
    int fd = STDOUT_FILENO;
    if (!target.m_bStandardOutput) {
        m_directory = COutputDirectory::Open(target.m_strDirectory, target.m_strShown, false);
        m_file.emplace(m_directory->CreateTemporary());
        fd = m_file->Fd();
    }
    m_pWriter = std::make_unique<CBackgroundWriter>(fd, m_shown);
}

CMboxWriter::~CMboxWriter() {
    m_pWriter.reset(); // before the file it writes is closed and removed
}

std::string CMboxWriter::Shape(const CMailMessage& mail) const {
    return ShapeMboxMessage(mail);
}

std::string CMboxWriter::ShapeHead(const CMailMessage& mail) const {
    return ShapeMboxHead(mail);
}

std::string CMboxWriter::ShapeLines(const std::string& lines) const {
    return QuotedFromLines(lines);
}

std::string CMboxWriter::ShapeEnd() const {
    return MBOX_MESSAGE_END;
}

std::string ShapeMboxHead(const CMailMessage& mail, std::string_view extraHeaders) {
    return mail.m_strEnvelope + '\n' + std::string(extraHeaders) + mail.m_strHeaders;
}

std::string QuotedFromLines(const std::string& lines) {
    std::string out;
    out.reserve(lines.size() + 64);
    AppendQuotingFromLines(lines, out);
    return out;
}

std::string ShapeMboxMessage(const CMailMessage& mail, std::string_view extraHeaders) {
    std::string bytes;
    bytes.reserve(mail.m_strEnvelope.size() + extraHeaders.size() + mail.m_strHeaders.size() +
                  mail.m_strBody.size() + 64);
    bytes += mail.m_strEnvelope;
    bytes += '\n';
    bytes += extraHeaders;
    // No header line starts with "From ": only the body needs quoting.
    bytes += mail.m_strHeaders;
    AppendQuotingFromLines(mail.m_strBody, bytes);
    bytes += '\n';
    return bytes;
}

void CMboxWriter::Write(CExportItem& item) {
    m_nHeldMode &= item.m_nMode;
    WriteEachPiece(item, [this](std::string& bytes) {
        m_nPendingBytes += bytes.size();
        m_pending.push_back(std::move(bytes));
        if (m_pending.size() == MOST_PIECES || m_nPendingBytes >= FLUSH_SIZE) {
            m_pWriter->Give(std::move(m_pending));
            m_pending.clear();
            m_nPendingBytes = 0;
        }
    });
}

void CMboxWriter::Finish() {
    m_pWriter->Give(std::move(m_pending));
    m_pWriter->Drain();
    m_pWriter.reset();
    if (m_file) {
        m_file->SetMode(ExportedFileMode(m_nHeldMode), m_shown);
        m_file->Place(*m_directory, m_name, m_shown);
    }
}

void CMboxWriter::Abandon() noexcept {
    m_pWriter.reset();
    m_file.reset(); // the temporary goes; the output was never touched
}
