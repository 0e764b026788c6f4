/*
 * Gathers shaped messages in memory and passes them in batches to a background writer that works
 * on a temporary file beside the output. Shape builds the mbox text of one message, Write only
 * queues it, and Finish passes on the rest, closes the file and renames it. Finish must be the
 * last call: without it the destructor removes the temporary file and the output never appears.
 */
#include "MboxWriter.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Written out in calls of about this many bytes, and at most this many
// messages (the system's limit on pieces of one call).
constexpr std::size_t kFlushSize = 1 << 20;
constexpr std::size_t kMostPieces = 1024;

} // namespace

// Finds each "From " and walks back over the ">"s before it; a quote is added only when that leads
// to the start of a line. So ">>From x" becomes ">>>From x", while "Far From home" stays. Text
// between the changes is copied in whole runs.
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

CMboxWriter::CMboxWriter(std::string path)
    : m_path(std::move(path)), m_tempPath(m_path + ".quorvine-part") {
    m_fd = ::open(m_tempPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (m_fd < 0)
        throw CExportError(WriteFailure(m_tempPath));
    m_pWriter = std::make_unique<CBackgroundWriter>(m_fd, m_tempPath);
}

CMboxWriter::~CMboxWriter() {
    m_pWriter.reset(); // before the file it writes is closed
    // The descriptor is still held only when Finish did not get as far as closing it; a finished
    // output is not touched here.
    if (m_fd >= 0) {
        ::close(m_fd);
        ::unlink(m_tempPath.c_str());
    }
}

std::string CMboxWriter::Shape(const CMailMessage& mail) const {
    std::string bytes;
    // The 64 spare bytes cover the two line ends and some added ">"s; more quotes merely make the
    // string grow.
    bytes.reserve(mail.envelope.size() + mail.headers.size() + mail.body.size() + 64);
    bytes += mail.envelope;
    bytes += '\n';
    // No header line starts with "From ": only the body needs quoting.
    bytes += mail.headers;
    AppendQuotingFromLines(mail.body, bytes);
    bytes += '\n';
    return bytes;
}

void CMboxWriter::Write(CExportItem& item) {
    m_nPendingBytes += item.bytes.size();
    m_pending.push_back(std::move(item.bytes));
    // Either limit is enough: 1024 messages of 500 bytes are only 512000 bytes, yet they go out.
    if (m_pending.size() == kMostPieces || m_nPendingBytes >= kFlushSize) {
        m_pWriter->Give(std::move(m_pending));
        // A moved-from vector has unspecified contents, so it is emptied before the next batch.
        m_pending.clear();
        m_nPendingBytes = 0;
    }
}

void CMboxWriter::Finish() {
    m_pWriter->Give(std::move(m_pending));
    m_pWriter->Drain();
    m_pWriter.reset();
    const int fd = m_fd;
    // Given up before the close, so that the destructor, which also runs after a throw below, does
    // not close the same number again.
    m_fd = -1;
    if (::close(fd) != 0) {
        // Worded before the unlink, which could change errno.
        const std::string failure = WriteFailure(m_tempPath);
        ::unlink(m_tempPath.c_str());
        throw CExportError(failure);
    }
    // Comes after the close, since a write error may show only there; the rename then replaces an
    // older output in one step.
    if (std::rename(m_tempPath.c_str(), m_path.c_str()) != 0) {
        const std::string failure = WriteFailure(m_path);
        ::unlink(m_tempPath.c_str());
        throw CExportError(failure);
    }
}
