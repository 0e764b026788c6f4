#include "MboxWriter.h"

#include <cstdio>

namespace {

// Written out in pieces of about this size.
constexpr std::size_t kFlushSize = 1 << 20;

bool IsFromLine(std::string_view line) {
    const std::size_t quotes = line.find_first_not_of('>');
    return quotes != std::string_view::npos && line.substr(quotes).starts_with("From ");
}

} // namespace

std::string QuoteFromLines(const std::string& text) {
    std::string out;
    out.reserve(text.size() + 16);
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        end = end == std::string::npos ? text.size() : end + 1;
        const std::string_view line(text.data() + start, end - start);
        if (IsFromLine(line))
            out += '>';
        out += line;
        start = end;
    }
    return out;
}

CMboxWriter::CMboxWriter(std::string path)
    : m_path(std::move(path)), m_tempPath(m_path + ".quorvine-part") {
    m_file = std::fopen(m_tempPath.c_str(), "wb");
    if (m_file == nullptr)
        throw CExportError(WriteFailure(m_tempPath));
    m_buffer.reserve(kFlushSize + kFlushSize / 4);
}

CMboxWriter::~CMboxWriter() {
    if (m_file != nullptr) {
        std::fclose(m_file);
        std::remove(m_tempPath.c_str());
    }
}

void CMboxWriter::Write(const CExportItem& item) {
    m_buffer += item.mail.envelope;
    m_buffer += '\n';
    m_buffer += QuoteFromLines(item.mail.text);
    m_buffer += '\n';
    if (m_buffer.size() >= kFlushSize)
        Put(m_buffer);
}

void CMboxWriter::Put(std::string_view text) {
    if (std::fwrite(text.data(), 1, text.size(), m_file) != text.size())
        throw CExportError(WriteFailure(m_tempPath));
    m_buffer.clear();
}

void CMboxWriter::Finish() {
    Put(m_buffer);
    std::FILE* file = m_file;
    m_file = nullptr;
    if (std::fclose(file) != 0) {
        std::remove(m_tempPath.c_str());
        throw CExportError(WriteFailure(m_tempPath));
    }
    if (std::rename(m_tempPath.c_str(), m_path.c_str()) != 0) {
        const std::string failure = WriteFailure(m_path);
        std::remove(m_tempPath.c_str());
        throw CExportError(failure);
    }
}
