// SPDX-License-Identifier: GPL-3.0-or-later
// Message files whose names, addresses and subjects hold whatever bytes a
// hostile file can: every export must still be mail that Python's own
// parser reads back as the messages written, with the headers written and
// no defect, each field's text in its place.
#include "ExportCommand.h"
#include "ExportStore.h"
#include "ListPrinter.h"
#include "Utf8Text.h"
#include "Win1252.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <sstream>

namespace sw = storewriter;

namespace {

// The fields of the table: every control byte, the line breaks that once
// forged headers, quotes, backslashes, bytes outside ASCII, a field of 255
// bytes and texts that look like encoded words.
std::vector<std::string> HostileTexts() {
    std::vector<std::string> texts;
    for (int byte = 0; byte < 0x20; ++byte)
        texts.push_back("a" + std::string(1, static_cast<char>(byte)) + "b");
    texts.push_back("del\x7F");
    texts.push_back("x\r\nBcc: evil@example.com");
    texts.push_back("x\nFrom evil@example.com Mon Jan  1 00:00:00 1990\nSubject: forged");
    texts.push_back("y\r\n\r\nBODY");
    texts.push_back("lone\rcarriage");
    texts.push_back("say \"hi\" <evil@example.com>");
    texts.push_back("back\\slash\\");
    texts.push_back("M\xFCller \x80 \x81 \x9D \xFF");
    texts.push_back(std::string(255, 'w'));
    texts.push_back(std::string(120, 'v') + " " + std::string(134, '\xE9'));
    texts.push_back("=?UTF-8?B?QmNjOiBldmls?=");
    texts.push_back("=?utf-8?q?evil=0D=0ABcc:_x?=@example.com");
    texts.push_back("a@b c"); // printable: a quoted local part
    texts.push_back("\x1B]0;title\x07\x1B[2J");
    return texts;
}

// Python's reader keeps the blank between two encoded words of a display
// name, which RFC 2047 drops: a name long enough to need several words is
// compared without its blanks.
std::string Comparable(std::string displayName) {
    if (displayName.size() > 40)
        std::erase(displayName, ' ');
    return displayName;
}

// What Python should read of one message whose name, address and subject
// are all the text: the display name holds the name and, where the address
// is no Internet address (a stand-in takes its place), the address's text,
// both with control characters as visible escapes. printable is the address
// written of printable text.
std::string Expected(const std::string& written, const std::string& printable) {
    // The message file's texts end at a zero byte, as the readers take them.
    const std::string text = written.substr(0, written.find('\0'));
    const std::string shown = VisibleText(Win1252ToUtf8(text));
    const std::string display =
        HexBytes(Comparable(printable.empty() ? shown + ", " + shown : shown)) + "/" +
        (printable.empty() ? "stand-in." : printable);
    std::ostringstream lines;
    lines << "headers: From To Subject Date Message-ID MIME-Version Content-Type "
             "Content-Transfer-Encoding X-Quorvine-Path\n"
          << "defects: \n"
          << "subject: " << HexBytes(Win1252ToUtf8(text)) << "\n"
          << "from:\t" << display << "\n"
          << "to:\t" << display << "\t" << HexBytes("Bob") << "/71111.111@compuserve.com\n";
    return lines.str();
}

// The display names of what Python read, as Comparable makes them.
std::string ComparableRead(const std::string& read) {
    std::istringstream lines(read);
    std::string out;
    std::string line;
    while (std::getline(lines, line)) {
        if (line.rfind("from:\t", 0) == 0 || line.rfind("to:\t", 0) == 0) {
            std::istringstream fields(line);
            std::string field;
            std::getline(fields, field, '\t');
            std::string rebuilt = field;
            while (std::getline(fields, field, '\t')) {
                const std::size_t slash = field.find('/');
                std::string name;
                for (std::size_t i = 0; i + 1 < slash; i += 2)
                    name += static_cast<char>(std::stoi(field.substr(i, 2), nullptr, 16));
                rebuilt += "\t" + HexBytes(Comparable(name)) + field.substr(slash);
            }
            line = rebuilt;
        }
        out += line + "\n";
    }
    return out;
}

// The stand-in addresses differ by their hash; the test sees only that they
// are stand-ins.
std::string WithoutStandInHashes(std::string text) {
    constexpr std::string_view STAND_IN = "/stand-in.";
    for (std::size_t at = text.find(STAND_IN); at != std::string::npos;
         at = text.find(STAND_IN, at + 1)) {
        const std::size_t end = text.find_first_of("\t\n", at);
        if (text.compare(end - 17, 17, "@quorvine.invalid") == 0)
            text.erase(at + STAND_IN.size(), end - at - STAND_IN.size());
    }
    return text;
}

// Every header line of an export: ASCII, within 78 characters.
void ExpectFoldedAsciiHeaders(const std::string& message) {
    std::istringstream lines(message);
    std::string line;
    while (std::getline(lines, line) && !line.empty() && line != "\r") {
        if (line.rfind("From ", 0) == 0)
            continue; // the mbox envelope line
        SCOPED_TRACE(line);
        EXPECT_LE(line.size(), 78u + (line.back() == '\r'));
        for (const char c : line)
            EXPECT_TRUE((c >= 0x20 && c < 0x7F) || c == '\r');
    }
}

TEST(HostileFieldsTest, EveryExportReadsBackAsTheMessagesWritten) {
    CExportStore store;
    const std::vector<std::string> texts = HostileTexts();
    std::string expected;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        sw::Message message = sw::MakeMessage(
            sw::Text::Raw(texts[i]), {sw::Text::Raw(texts[i]), sw::Text::Raw(texts[i])},
            {sw::Text::Raw(texts[i]), sw::Text::Raw(texts[i])},
            sw::Stamp::At(1995, 8, 15, 14, static_cast<int>(i % 60)), sw::Text::Raw("Hello"));
        message.recipients.push_back({"Bob", "71111,111"});
        // Named so that byte order is the table's order.
        store.Write("HOSTILE/basket.in/m" + std::to_string(100 + i) + ".plx", message);
        const bool printable = texts[i] == "a@b c" || texts[i][1] == '\0';
        expected += Expected(texts[i], !printable ? ""
                                       : i == 0   ? "a@compuserve.com"
                                                  : "\"a@b c\"@compuserve.com");
    }
    const std::string cabinet = store.Dir() + "/CSERVE/HOSTILE";
    for (const char* format : {"mbox", "maildir", "eml"}) {
        SCOPED_TRACE(format);
        const std::string output = store.Dir() + "/out-" + format;
        EXPECT_EQ(store.Run({format, "--cabinet", cabinet, output}), EXPORT_OK) << store.Err();
        const std::string read = ReadWithPython(std::string("fields ") + format, output);
        EXPECT_EQ(ComparableRead(WithoutStandInHashes(read)), expected);
    }
    const std::string mbox = FileBytes(store.Dir() + "/out-mbox");
    std::size_t messages = 0;
    for (std::size_t at = 0; at != std::string::npos; at = mbox.find("\n\nFrom ", at + 1)) {
        ExpectFoldedAsciiHeaders(mbox.substr(at == 0 ? 0 : at + 2));
        ++messages;
    }
    EXPECT_EQ(messages, texts.size()) << "one \"From \" line per message";
}

TEST(HostileFieldsTest, TheEnvelopeSenderIsTheCleanedAddress) {
    CExportStore store;
    store.Write("HOSTILE/basket.in/a.plx",
                sw::MakeMessage("Hi", {"Eve", sw::Text::Raw("x\nFrom forged")},
                                {"Bob", "71111,111"}, sw::Stamp::At(1995, 8, 15, 14, 30),
                                sw::Text::Raw("Hello")));
    const std::string output = store.Dir() + "/out.mbox";
    EXPECT_EQ(store.Run({"mbox", "--cabinet", store.Dir() + "/CSERVE/HOSTILE", output}), EXPORT_OK);
    const std::string mbox = FileBytes(output);
    EXPECT_EQ(mbox.rfind("From stand-in.", 0), 0u) << mbox;
    EXPECT_NE(mbox.find("@quorvine.invalid Tue Aug 15 14:30:00 1995\nFrom: "), std::string::npos)
        << mbox;
}

} // namespace
