// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "BackgroundWriter.h"
#include "MessageWriter.h"
#include "OutputDirectory.h"
#include "OutputMode.h"
#include "OutputTarget.h"
#include "TemporaryFile.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One mbox file in the mboxrd way: each message after its "From " line,
// every body line that starts with ">"s and "From " given one ">" more, an
// empty line after each message, LF line ends. It is written under a
// temporary name beside the output and takes the output's name only when
// whole, so that a failed run leaves no half file; or straight to standard
// output. The file is private to the user while it is written, and then no
// more open than the most private message it holds. Messages are kept until
// about a megabyte of them can go out in one call, straight from where they
// were shaped, on a thread of the writer's own.
class CMboxWriter final : public IMessageWriter {
public:
    // The caller has looked at the output first (CheckFileOutput).
    explicit CMboxWriter(const COutputTarget& target);
    ~CMboxWriter() override;

    [[nodiscard]] std::string Shape(const CMailMessage& mail) const override;
    [[nodiscard]] std::string ShapeHead(const CMailMessage& mail) const override;
    [[nodiscard]] std::string ShapeLines(const std::string& lines) const override;
    [[nodiscard]] std::string ShapeEnd() const override;
    void Write(CExportItem& item) override;
    void Finish() override;
    void Abandon() noexcept override;

    CMboxWriter(const CMboxWriter&) = delete;
    CMboxWriter& operator=(const CMboxWriter&) = delete;

private:
    std::string m_shown;
    std::string m_name;
    std::optional<COutputDirectory> m_directory; // none for standard output
    std::optional<CTemporaryFile> m_file;
    std::vector<std::string> m_pending;
    std::size_t m_nPendingBytes = 0;
    mode_t m_nHeldMode = ANY_MODE; // the messages' modes, ANDed
    std::unique_ptr<CBackgroundWriter> m_pWriter;
};

// One message as the mbox holds it: its "From " line, headers (led by
// extraHeaders, whole lines), body with its "From " lines quoted, and the
// empty line after it.
[[nodiscard]] std::string ShapeMboxMessage(const CMailMessage& mail,
                                           std::string_view extraHeaders = {});

// Appends the text to out with its "From " lines quoted the mboxrd way.
void AppendQuotingFromLines(const std::string& text, std::string& out);

// ShapeMboxMessage in parts, as IMessageWriter's ShapeHead, ShapeLines and
// ShapeEnd: the "From " line and the headers; whole body lines quoted; the
// empty line after the message.
[[nodiscard]] std::string ShapeMboxHead(const CMailMessage& mail,
                                        std::string_view extraHeaders = {});
[[nodiscard]] std::string QuotedFromLines(const std::string& lines);
inline constexpr const char* MBOX_MESSAGE_END = "\n";
