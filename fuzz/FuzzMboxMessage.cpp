// SPDX-License-Identifier: GPL-3.0-or-later
#include "FuzzMboxMessage.h"

#include "FuzzInputFile.h"
#include "MailFormatter.h"
#include "MboxWriter.h"
#include "MessageDetails.h"
#include "MessageFile.h"
#include "MessageFileError.h"

#include <algorithm>
#include <cstdio>
#include <string_view>
#include <vector>

namespace {

// Turns each input into an mbox message and aborts when its shape is wrong. FuzzMboxMessage writes
// the bytes to a file, reads header and details from it, formats them and hands the result to
// CheckShape, which walks the header lines and then looks at the body. Check prints the whole
// message before it aborts, so the faulty output can be seen beside the reason.
void Check(bool holds, const char* what, const std::string& message) {
    if (!holds) {
        std::fprintf(stderr, "%s\n", message.c_str());
        CFuzzInputFile::Fail("fuzz_MboxMessage", what);
    }
}

constexpr std::string_view FIELDS[] = {
    "From",           "To",           "Subject",      "Date",
    "Message-ID",     "MIME-Version", "Content-Type", "Content-Transfer-Encoding",
    "X-Quorvine-Path"};
// The limit RFC 5322 sets for a line, its line ending not counted.
constexpr std::size_t LONGEST_LINE = 998;

void CheckShape(const std::string& message) {
    Check(message.rfind("From ", 0) == 0, "the message does not start with a \"From \" line",
          message);
    const std::size_t end = message.find("\n\n");
    Check(end != std::string::npos, "no empty line ends the headers", message);
    // The first of the two line feeds stays in, so every header line ends in one and the find in
    // the loop below cannot miss.
    const std::string_view headers = std::string_view(message).substr(0, end + 1);
    std::size_t start = headers.find('\n') + 1; // past the "From " line
    std::vector<std::string_view> seen;
    while (start < headers.size()) {
        const std::size_t stop = headers.find('\n', start);
        const std::string_view line = headers.substr(start, stop - start);
        start = stop + 1;
        Check(line.size() <= LONGEST_LINE, "a header line is longer than 998 bytes", message);
        Check(std::all_of(line.begin(), line.end(), [](char c) { return c >= 0x20 && c < 0x7F; }),
              "a header line holds a byte that is no printable ASCII", message);
        Check(!line.empty() && line.front() != '\t', "a header line is empty or starts with a tab",
              message);
        if (line.front() == ' ') {
            Check(!seen.empty(), "a continuation line before any field", message);
            Check(line.find_first_not_of(' ') != std::string_view::npos,
                  "a continuation line of blanks only", message);
            continue;
        }
        const std::string_view name = line.substr(0, line.find(':'));
        // Without a colon find gives npos, the name becomes the whole line and the sizes are
        // equal.
        Check(name.size() < line.size(), "a header line is no field", message);
        Check(std::find(std::begin(FIELDS), std::end(FIELDS), name) != std::end(FIELDS),
              "a field the exporter does not write", message);
        Check(std::find(seen.begin(), seen.end(), name) == seen.end(), "a field comes twice",
              message);
        seen.push_back(name);
    }
    const std::string_view body = std::string_view(message).substr(end + 2);
    // The body's first line needs a test of its own, because the line feed before it was cut off
    // with the headers.
    Check(body.rfind("From ", 0) != 0 && body.find("\nFrom ") == std::string_view::npos,
          "a second \"From \" line", message);
    Check(message.back() == '\n', "the message does not end in a line feed", message);
}

} // namespace

int FuzzMboxMessage(const std::uint8_t* data, std::size_t size) {
    // One file serves the whole process and is unlinked when the statics are destroyed at exit.
    static const CFuzzInputFile input("fuzz_MboxMessage");
    const std::string& path = input.Write(data, size);
    try {
        CMessageFile file(path);
        const CMessageHeader header(file);
        const CMessageDetails details(file);
        // A failed check aborts and throws nothing, so the catch below takes only files the
        // readers refuse.
        CheckShape(ShapeMboxMessage(FormatMail(header, details, path)));
    } catch (const CMessageFileError&) {
    }
    return 0;
}
