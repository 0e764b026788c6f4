// SPDX-License-Identifier: GPL-3.0-or-later
#include "CommandOutput.h"
#include "SettingsKeys.h"

#include <algorithm>
#include <cctype>
#include <gtest/gtest.h>
#include <set>
#include <sstream>
#include <string>

// The manual pages are written by hand; these tests hold them to what the
// programs say of themselves and to the settings the program reads.

namespace {

// A page's words as its reader sees them: roff's \- is a plain hyphen and
// font changes such as \fB are dropped.
std::string PageText(const std::string& name) {
    const std::string source = ReadWholeFile(std::string(QUORVINE_MAN_DIR) + "/" + name);
    std::string text;
    for (std::size_t i = 0; i < source.size(); ++i) {
        if (source.compare(i, 2, "\\-") == 0) {
            text += '-';
            ++i;
        } else if (source.compare(i, 2, "\\f") == 0 && i + 2 < source.size()) {
            i += 2;
        } else {
            text += source[i];
        }
    }
    return text;
}

bool IsWordChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '-' || c == '_';
}

bool IsLowerOrDigit(char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// A command's name: a lower-case letter, then lower-case letters, digits or "-".
bool IsCommandName(const std::string& word) {
    return !word.empty() && word[0] >= 'a' && word[0] <= 'z' &&
           std::all_of(word.begin(), word.end(),
                       [](char c) { return IsLowerOrDigit(c) || c == '-'; });
}

// Whether word stands in text on its own, not as part of a longer word.
bool HasWord(const std::string& text, const std::string& word) {
    for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) {
        const bool startsWord = at == 0 || !IsWordChar(text[at - 1]);
        const std::size_t end = at + word.size();
        const bool endsWord = end == text.size() || !IsWordChar(text[end]);
        if (startsWord && endsWord)
            return true;
    }
    return false;
}

bool HasLineWith(const std::string& text, const std::string& word, const std::string& other) {
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (HasWord(line, word) && HasWord(line, other))
            return true;
    }
    return false;
}

// Every "--name" that starts a word, name being lower-case letters, digits and "-".
std::set<std::string> LongOptions(const std::string& text) {
    std::set<std::string> found;
    for (std::size_t at = text.find("--"); at != std::string::npos; at = text.find("--", at + 1)) {
        if ((at > 0 && IsWordChar(text[at - 1])) || at + 2 >= text.size() ||
            !IsLowerOrDigit(text[at + 2]))
            continue;
        std::size_t end = at + 2;
        while (end < text.size() && (IsLowerOrDigit(text[end]) || text[end] == '-'))
            ++end;
        found.insert(text.substr(at, end - at));
    }
    return found;
}

bool EndsWithCommandsHeading(std::string line) {
    while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back())) != 0)
        line.pop_back();
    std::transform(line.begin(), line.end(), line.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const std::string heading = "commands:";
    return line.size() >= heading.size() &&
           line.compare(line.size() - heading.size(), heading.size(), heading) == 0;
}

// The commands a help text names: the word after the program's name on a
// usage line (one that starts with "usage:" or "or:", or an indented one),
// and the first word of each line of a list under a heading that ends in
// "commands:". A sentence that starts with the program's name names none.
std::set<std::string> Commands(const std::string& help) {
    std::set<std::string> found;
    std::istringstream lines(help);
    bool inList = false;
    for (std::string line; std::getline(lines, line);) {
        const bool indented = !line.empty() && std::isspace(static_cast<unsigned char>(line[0]));
        std::istringstream words(line);
        std::string word;
        words >> word;
        if (word == "usage:" || word == "Usage:" || word == "or:")
            words >> word;
        else if (!indented)
            word.clear();
        std::string command;
        if (word == "quorvine-export" && (words >> command) && IsCommandName(command))
            found.insert(command);

        if (EndsWithCommandsHeading(line)) {
            inList = true;
            continue;
        }
        std::istringstream listed(line);
        std::string first;
        inList = inList && indented && (listed >> first);
        if (inList && IsCommandName(first))
            found.insert(first);
    }
    return found;
}

std::string ExportRun(const std::string& arguments) {
    return RunCommand(ShellQuoted(QUORVINE_EXPORT_BINARY) + " " + arguments).out;
}

TEST(ManPagesTest, HelpTextsNameTheirCommandsAndOptions) {
    const std::string help = "usage: quorvine-export scan [--cabinet DIR] [--include-archives]\n"
                             "       quorvine-export COMMAND --help\n"
                             "quorvine-export reads the store.\n"
                             "Commands:\n"
                             "  list   lists the messages\n"
                             "  show   shows one\n"
                             "\n"
                             "  other  not under the heading any more\n"
                             "See also x--y and --.\n";
    EXPECT_EQ(Commands(help), (std::set<std::string>{"scan", "list", "show"}));
    EXPECT_EQ(LongOptions(help),
              (std::set<std::string>{"--cabinet", "--include-archives", "--help"}));
    EXPECT_TRUE(HasWord("a --since b", "--since"));
    EXPECT_FALSE(HasWord("--since-when", "--since"));
    EXPECT_FALSE(HasWord("x--since", "--since"));
}

TEST(ManPagesTest, ExportPageNamesEveryCommandAndOptionOfTheHelp) {
    const CCommandOutput help = RunCommand(ShellQuoted(QUORVINE_EXPORT_BINARY) + " --help");
    ASSERT_EQ(help.exitCode, 0) << help.err;
    const std::set<std::string> commands = Commands(help.out);
    ASSERT_FALSE(commands.empty()) << "no command found in:\n" << help.out;
    std::set<std::string> options = LongOptions(help.out);
    for (const std::string& command : commands)
        options.merge(LongOptions(ExportRun(command + " --help")));

    const std::string page = PageText("quorvine-export.1");
    ASSERT_FALSE(page.empty()) << "docs/man/quorvine-export.1 cannot be read";
    for (const std::string& command : commands)
        EXPECT_TRUE(HasWord(page, command)) << "quorvine-export.1 lacks the command " << command;
    for (const std::string& option : options)
        EXPECT_TRUE(HasWord(page, option)) << "quorvine-export.1 lacks the option " << option;
}

TEST(ManPagesTest, ProgramPageNamesEveryOptionOfTheHelp) {
    const CCommandOutput help = RunCommand(ShellQuoted(QUORVINE_BINARY) + " --help");
    ASSERT_EQ(help.exitCode, 0) << help.err;
    const std::set<std::string> options = LongOptions(help.out);
    ASSERT_FALSE(options.empty()) << "no option found in:\n" << help.out;
    const std::string page = PageText("quorvine.1");
    for (const std::string& option : options)
        EXPECT_TRUE(HasWord(page, option)) << "quorvine.1 lacks the option " << option;
}

TEST(ManPagesTest, ProgramPageNamesTheSettingsFileAndEveryKeyWithItsDefault) {
    struct CKeyCase {
        const char* key;
        const char* defaultValue; // nullptr: the key has none
    };
    const CKeyCase cases[] = {
        {KEY_COMPUSERVE_DIR, DEFAULT_COMPUSERVE_DIR},
        {KEY_FILE_CABINET_DIR, DEFAULT_FILE_CABINET_DIR},
        {KEY_ARCHIVE_DIR, DEFAULT_ARCHIVE_DIR},
        {KEY_EARLIEST_DATE, DEFAULT_EARLIEST_DATE},
        {KEY_MAIN_FRAME_WINDOW, DEFAULT_MAIN_FRAME_WINDOW},
        {KEY_MAIN_FRAME_WINDOW_MAX, nullptr},
    };
    const std::string page = PageText("quorvine.1");
    ASSERT_FALSE(page.empty()) << "docs/man/quorvine.1 cannot be read";
    EXPECT_TRUE(HasWord(page, SETTINGS_FILE_NAME));
    EXPECT_NE(page.find("[" + std::string(SETTINGS_SECTION) + "]"), std::string::npos);
    for (const CKeyCase& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_TRUE(HasWord(page, c.key));
        if (c.defaultValue != nullptr) {
            EXPECT_TRUE(HasLineWith(page, c.key, c.defaultValue)) << "no line gives its default";
        }
    }
}

// lintian reads the pages with groff's warnings on; so do these tests.
TEST(ManPagesTest, PagesFormatWithoutWarnings) {
    for (const char* name : {"quorvine.1", "quorvine-export.1"}) {
        SCOPED_TRACE(name);
        const CCommandOutput run = RunCommand(
            "groff -man -Tutf8 -ww -z " + ShellQuoted(std::string(QUORVINE_MAN_DIR) + "/" + name));
        EXPECT_EQ(run.exitCode, 0) << "groff (Debian's groff-base) is needed: " << run.err;
        EXPECT_EQ(run.err, "");
    }
}

} // namespace
