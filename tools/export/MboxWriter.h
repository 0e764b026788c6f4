#pragma once

#include "MessageWriter.h"

#include <cstdio>
#include <string>

// One mbox file in the mboxrd way: each message after its "From " line,
// every body line that starts with ">"s and "From " given one ">" more, an
// empty line after each message, LF line ends. It is written under a
// temporary name beside the output and takes the output's name only when
// whole, so that a failed run leaves no half file.
class CMboxWriter final : public IMessageWriter {
public:
    // The caller has looked at the output first (CheckOutput).
    CMboxWriter(std::string path);
    ~CMboxWriter() override;

    void Write(const CExportItem& item) override;
    void Finish() override;

    CMboxWriter(const CMboxWriter&) = delete;
    CMboxWriter& operator=(const CMboxWriter&) = delete;

private:
    void Put(std::string_view text);

    std::string m_path;
    std::string m_tempPath;
    std::FILE* m_file = nullptr;
    std::string m_buffer;
};

// The message text with its "From " lines quoted the mboxrd way.
[[nodiscard]] std::string QuoteFromLines(const std::string& text);
