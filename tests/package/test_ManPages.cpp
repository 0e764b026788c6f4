#include "CommandOutput.h"
#include "SettingsKeys.h"

#include <cctype>
#include <gtest/gtest.h>
#include <regex>
#include <set>
#include <sstream>
#include <string>

// The manual pages are written by hand; these tests hold them to what the
// programs say of themselves and to the settings the program reads.

namespace {

// A page's words as its reader sees them: roff's "\-" is a plain hyphen and
// font changes such as "\fB" are dropped.
std::string PageText(const std::string& name) {
    const std::string source = ReadWholeFile(std::string(QUORVINE_MAN_DIR) + "/" + name);
    std::string text = std::regex_replace(source, std::regex(R"(\\-)"), "-");
    return std::regex_replace(text, std::regex(R"(\\f[BIRP])"), "");
}

bool IsWordChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '-' || c == '_';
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

std::set<std::string> LongOptions(const std::string& text) {
    const std::regex option(R"((^|[^A-Za-z0-9-])(--[a-z0-9][a-z0-9-]*))");
    std::set<std::string> found;
    for (std::sregex_iterator it(text.begin(), text.end(), option), end; it != end; ++it)
        found.insert((*it)[2]);
    return found;
}

// The commands a help text names: the word after the program's name on a
// usage line (one that starts with "usage:" or "or:", or an indented one),
// and the first word of each line of a list under a heading that ends in
// "commands:". A sentence that starts with the program's name names none.
std::set<std::string> Commands(const std::string& help) {
    const std::regex usageLine(R"(^(?:[Uu]sage:|or:|\s)\s*quorvine-export\s+([a-z][a-z0-9-]*))");
    const std::regex heading(R"(^.*commands:\s*$)", std::regex::icase);
    const std::regex listed(R"(^\s+([a-z][a-z0-9-]*)(\s|$))");
    std::set<std::string> found;
    std::istringstream lines(help);
    bool inList = false;
    for (std::string line; std::getline(lines, line);) {
        std::smatch match;
        if (std::regex_search(line, match, usageLine))
            found.insert(match[1]);
        if (std::regex_match(line, heading)) {
            inList = true;
            continue;
        }
        if (inList && std::regex_search(line, match, listed))
            found.insert(match[1]);
        else
            inList = false;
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
