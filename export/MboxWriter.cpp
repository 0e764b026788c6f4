#include "MboxWriter.h"

#include <unistd.h>

namespace {

// Written out in calls of about this many bytes, and at most this many
// messages (the system's limit on pieces of one call).
constexpr std::size_t kFlushSize = 1 << 20;
constexpr std::size_t kMostPieces = 1024;

} // namespace

void AppendQuotingFromLines(const std::string& text, std::string& out) {
    constexpr std::string_view kFrom = "From ";
    std::size_t copied = 0;
    std::size_t at = text.find(kFrom);
    while (at != std::string::npos) {
        std::size_t lineStart = at;
        while (lineStart > 0 && text[lineStart - 1] == '>')
            --lineStart;
        if (lineStart == 0 || text[lineStart - 1] == '\n') {
            out.append(text, copied, lineStart - copied);
            out += '>';
            copied = lineStart;
        }
        at = text.find(kFrom, at + 1);
    }
    out.append(text, copied, std::string::npos);
}

CMboxWriter::CMboxWriter(const COutputTarget& target) : m_shown(target.shown), m_name(target.name) {
    int fd = STDOUT_FILENO;
    if (!target.standardOutput) {
        m_directory = COutputDirectory::Open(target.directory, target.shown, false);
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

std::string ShapeMboxMessage(const CMailMessage& mail, std::string_view extraHeaders) {
    std::string bytes;
    bytes.reserve(mail.envelope.size() + extraHeaders.size() + mail.headers.size() +
                  mail.body.size() + 64);
    bytes += mail.envelope;
    bytes += '\n';
    bytes += extraHeaders;
    // No header line starts with "From ": only the body needs quoting.
    bytes += mail.headers;
    AppendQuotingFromLines(mail.body, bytes);
    bytes += '\n';
    return bytes;
}

void CMboxWriter::Write(CExportItem& item) {
    m_nPendingBytes += item.bytes.size();
    m_pending.push_back(std::move(item.bytes));
    if (m_pending.size() == kMostPieces || m_nPendingBytes >= kFlushSize) {
        m_pWriter->Give(std::move(m_pending));
        m_pending.clear();
        m_nPendingBytes = 0;
    }
}

void CMboxWriter::Finish() {
    m_pWriter->Give(std::move(m_pending));
    m_pWriter->Drain();
    m_pWriter.reset();
    if (m_file)
        m_file->Place(*m_directory, m_name, m_shown);
}

void CMboxWriter::Abandon() noexcept {
    m_pWriter.reset();
    m_file.reset(); // the temporary goes; the output was never touched
}
