// SPDX-License-Identifier: GPL-3.0-or-later
#include "ExportStore.h"

#include "ExportCommand.h"

#include <array>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sys/wait.h>

namespace sw = storewriter;

namespace {

// Builds a small mail store on disk and runs the exporter on it, either inside the test process
// with its output caught in string streams, or as the real program through a shell. The
// constructor derives its messages from one letter template, changes what each case needs, and
// writes them below CSERVE; the settings file written last points the exporter there. The helpers
// at the end run commands through a pipe and read results back for comparison.
sw::Message Letter(sw::Text subject, sw::Address from, sw::Address to, int year,
                   std::vector<std::string> lines) {
    return sw::MakeMessage(std::move(subject), std::move(from), std::move(to),
                           sw::Stamp::At(year, 8, 15, 14, 30), sw::BodyTextFromUtf8(lines));
}

const sw::Address kHans{"Hans Müller", "70031,1234"};
const sw::Address kMargaret{"Margaret Ellison", "71234,567"};

} // namespace

CExportStore::CExportStore() {
    Write("ARCHIVE/old.plx", Letter("Archived", kHans, kMargaret, 1993, {"Old news."}));
    sw::Message a = Letter("Grüße aus München", kHans, kMargaret, 1995,
                           {"Liebe Margaret,", "", "From Munich with love.", ">From the fair, too.",
                            "Viele Grüße, Hans"});
    a.messageId = "950815.1430.HM";
    Write("FCABINET/basket.in/a.plx", a);
    sw::Message b = Letter("Photos", {"José Muñoz", "INTERNET:jmunoz@example.es"}, kMargaret, 1995,
                           {"The photos are on their way."});
    // Replaces the template's whole stamp, 15 August at 14:30, including the year passed above.
    b.stamp = sw::Stamp::At(1995, 9, 2, 9, 5);
    b.recipients.push_back({"Ann Baker", "70000,101"});
    Write("FCABINET/basket.in/b.plx", b);
    sw::Message c = Letter("Happy new year", kMargaret, kHans, 2000, {"All the best!"});
    c.stamp = sw::Stamp::At(2000, 1, 3, 0, 5);
    c.recipients.clear();
    c.messageId = "DUP";
    Write("FCABINET/basket.out/c.plx", c);
    sw::Message d = Letter("Re: Grüße aus München", kMargaret, kHans, 1996, {"Danke!"});
    d.messageId = "DUP";
    Write("FCABINET/cabinet/Family/d.plx", d);
    sw::Message e = Letter("Cut", kHans, kMargaret, 1995, {"Never read."});
    e.damage.cutAt = 25;
    Write("FCABINET/cabinet/Family/e.plx", e);
    sw::Message f = Letter("Cut text", kHans, kMargaret, 1996, {"Cut before its end."});
    // The size is worked out before cutAt is set, so it is that of the undamaged message; the file
    // ends three bytes short of it.
    f.damage.cutAt = sw::EncodeMessage(f).size() - 3;
    Write("FCABINET/cabinet/Family/f.plx", f);
    m_dir.Write("QUORVINE.INI", "[Settings]\nFileCabinetDirectory=" + Dir() +
                                    "/CSERVE/FCABINET/\nArchiveDirectory=" + Dir() +
                                    "/CSERVE/ARCHIVE/\nEarliestMessageDate=1/1/90\n");
}

sw::Message LongMessage(std::size_t bytes) {
    std::string text;
    // Adds whole lines of 16 bytes, so the text may run up to 15 bytes over: 100 asks for seven
    // lines, 112 bytes. Zero gives an empty text.
    while (text.size() < bytes)
        text += "Line of text.@b\n";
    return sw::MakeMessage("Long", {"Ann", "70000,101"}, {"Bob", "71111,111"},
                           sw::Stamp::At(1995, 8, 15, 14, 30), sw::Text::Raw(text));
}

void CExportStore::Write(const std::string& relative, const sw::Message& message) const {
    sw::WriteMessageFile(m_dir.Path() / "CSERVE" / relative, message);
}

int CExportStore::Run(const std::vector<std::string>& arguments, bool progress) {
    // Emptied first, so Out() and Err() hold the latest run only.
    m_out.str("");
    m_err.str("");
    return RunExportCommand(arguments, Dir(), m_out, m_err, progress);
}

namespace {

// Everything a pipe gives until it closes, and how its command ended.
std::string ReadPipe(const std::string& command, int& status) {
    std::string output;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) {
        status = -1;
        return "cannot run " + command;
    }
    std::array<char, 4096> chunk{};
    std::size_t got = 0;
    // Appends by count, because the chunk has no terminator and may hold zero bytes.
    while ((got = std::fread(chunk.data(), 1, chunk.size(), pipe)) > 0)
        output.append(chunk.data(), got);
    // Waits for the command to end and gives a wait status, which is not yet the exit code.
    status = ::pclose(pipe);
    return output;
}

} // namespace

CCommandResult RunProgram(const std::string& directory, const std::string& arguments,
                          const std::string& prefix) {
    // Standard error through the pipe, which no file size limit touches.
    const std::string output = directory + "/.stdout";
    // The order of the redirections matters: standard error takes over the pipe first, then
    // standard output moves to the file. Swapped, both would end in the file. The prefix stays
    // unquoted so that the shell splits it into words.
    const std::string command = "cd '" + directory + "' && " + prefix + " '" +
                                QUORVINE_EXPORT_BINARY "' " + arguments + " 2>&1 >'" + output + "'";
    CCommandResult result;
    int status = 0;
    result.errors = ReadPipe(command, status);
    // A program ended by a signal has no exit code and gives -1, as does a pipe that could not be
    // opened.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.output = FileBytes(output);
    std::remove(output.c_str());
    return result;
}

std::string ReadWithPython(const std::string& kind, const std::string& path) {
    const std::string command =
        "'" QUORVINE_PYTHON "' '" QUORVINE_READ_MAIL "' " + kind + " '" + path + "' 2>&1";
    int status = 0;
    std::string output = ReadPipe(command, status);
    // Marks the output, so a failed script does not pass for a complete reading.
    if (status != 0)
        output += "\n(python failed)";
    return output;
}

std::string FileBytes(const std::string& path) {
    // Binary mode keeps line ends as they are; a file that cannot be opened reads as an empty
    // string.
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}
