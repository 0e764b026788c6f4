// SPDX-License-Identifier: GPL-3.0-or-later
#include "HelpTexts.h"

#include "LicenceNotice.h"

#include <string>

namespace {

// Holds the help and version wording of the command line tool and puts it together on request.
// Each command has a usage block of its own; the store options and the exit status are kept once
// and shared, so a change to either shows in every text that includes it. Joined sets the pieces
// one after another, and ProgramHelp and CommandHelp keep the results in static storage, built on
// the first call, because they hand out views that need a living owner. VersionText returns a
// string of its own instead. Nothing here wraps lines, so the literals carry their own breaks and
// indentation.
constexpr std::string_view STORE_OPTIONS =
    "Store options, taken before the command or after it; each one overrides\n"
    "QUORVINE.INI in the working directory, read as Quorvine reads it:\n"
    "  --cabinet DIR        the File Cabinet directory (basket.in, basket.out, cabinet)\n"
    "  --archive DIR        the archive directory\n"
    "  --include-archives   read the archive directory as well\n"
    "  --since M/D/Y        leave out messages dated before this day (the earliest\n"
    "                       date, checked as the Earliest Message Date dialog checks it;\n"
    "                       a year 70-99 is 1970-1999, 0-69 is 2000-2069, and 1970 to\n"
    "                       2069 may be written with four digits)\n"
    "  --search TEXT        only messages whose text holds TEXT, as the browser searches\n"
    "                       (a letter matches its other case, accented letters too)\n"
    "  --all                every message of the store, the archive included, with no\n"
    "                       earliest date and no search, whatever QUORVINE.INI says\n"
    "                       (it is not changed); not with the three options above\n"
    "An export's last line counts what these filters left out, and how to take it in.\n"
    "The environment variable QUORVINE_SCAN_THREADS=N (1 to 256) fixes how many\n"
    "threads read the message files, each with one read queued at the disk at a\n"
    "time; without it they follow the machine and the store, a small store read\n"
    "on one thread, and grow to 32 while the files must come from the disk (one\n"
    "more thread, not counted, then asks for the next files in their order on disk).\n";

// The numbers are those of EExportExit in ExportCommand.h, EXPORT_OK (0) to EXPORT_FAILED (3), so
// a change there has to be made here too. The codes 4 and 5 are left to the imap text, which has
// its own status block.
constexpr std::string_view EXIT_STATUS =
    "Exit status: 0 all well; 1 some message files or directories could not be read;\n"
    "2 the command line was not understood; 3 the store or the output could not be used;\n"
    "imap also 4 and 5 (see quorvine-export imap --help).\n";

// Each command listed here needs an entry of the same name in the table of CommandHelp, or asking
// for that command's help finds nothing. The empty line at the end sets off the store options,
// which Joined puts directly after it.
constexpr std::string_view PROGRAM =
    "usage: quorvine-export COMMAND [options]\n"
    "\n"
    "Reads the mail store as Quorvine does and never changes it.\n"
    "\n"
    "Commands:\n"
    "  scan          one line per message file: what the scan made of it\n"
    "  list          the browser's tree with every line opened (--json for JSON)\n"
    "  show FILE     one message file as the viewer shows it\n"
    "  mbox OUT      every listed message into the mbox file OUT\n"
    "  maildir DIR   every listed message into Maildir folders under DIR\n"
    "  eml DIR       every listed message into a .eml file of its own in DIR\n"
    "  thunderbird DIR  an mbox file per store folder under DIR, nested as\n"
    "                Thunderbird keeps local folders\n"
    "  imap URL      every listed message into an IMAP account\n"
    "\n"
    "  --help, -h    this text; after a command, that command's own\n"
    "  --version     the version and the licence\n"
    "\n";

constexpr std::string_view SCAN =
    "usage: quorvine-export scan [store options]\n"
    "\n"
    "Prints one tab-separated line per message file in scan order:\n"
    "  OK        path, date and time, sender, first recipient, subject\n"
    "  SKIP      path, why the file cannot be read\n"
    "  FILTERED  path, \"date\" (before the earliest date) or \"search\"\n"
    "\n";

// The field names and the indentation describe what ListPrinter.cpp writes: PrintTreeText indents
// by twice the depth, and PrintMessage gives path_bytes only for a path that fails IsValidUtf8. A
// field added or renamed there has to be told here.
constexpr std::string_view LIST =
    "usage: quorvine-export list [--json] [store options]\n"
    "\n"
    "Prints the browser's tree with every line opened, in UTF-8, two spaces of\n"
    "indentation per level: each correspondent, under it \"Mail from NAME:\" and\n"
    "\"Mail sent to NAME:\", under each its messages newest first, each line as the\n"
    "browser shows it.\n"
    "  --json        the same as JSON: per correspondent its groups, per message\n"
    "                its line, path, stamp, sender, first recipient and subject;\n"
    "                a path that is not UTF-8 also as path_bytes, in hexadecimal\n"
    "\n";

// Takes one file and does not scan the store, so it is joined without the store options.
constexpr std::string_view SHOW =
    "usage: quorvine-export show FILE\n"
    "\n"
    "Prints a message file as the viewer shows it: the To:, From: and Message ID:\n"
    "lines, the date and time, an empty line, then the message text.\n"
    "\n";

// In the mboxrd way a body line "From here" is written ">From here" and ">From here" becomes
// ">>From here", so a reader gets the text back by taking one ">" off.
constexpr std::string_view MBOX =
    "usage: quorvine-export mbox [--force] [--per-folder] [store options] OUT\n"
    "\n"
    "Writes every listed message, in scan order, into one mbox file (mboxrd: \"From \"\n"
    "lines of the text quoted with \">\"), each with From, To, Subject, Date,\n"
    "Message-ID and X-Quorvine-Path headers and its text in UTF-8. OUT \"-\" is\n"
    "standard output. Only a regular file is ever written over.\n"
    "  --force       write over OUT when it exists\n"
    "  --per-folder  OUT is a directory: an mbox file per box, OUT/In-Basket,\n"
    "                OUT/Out-Basket, OUT/Archive and OUT/Cabinet/FOLDER\n"
    "\n";

// Here --force means going on in a directory that holds something, where for a single mbox file it
// means replacing that file.
constexpr std::string_view MAILDIR =
    "usage: quorvine-export maildir [--force] [store options] DIR\n"
    "\n"
    "Writes every listed message into a Maildir per box: DIR/In-Basket,\n"
    "DIR/Out-Basket, DIR/Archive and DIR/Cabinet/FOLDER; each file dated with the\n"
    "message's date.\n"
    "  --force       write into DIR when it holds something already\n"
    "\n";

constexpr std::string_view EML =
    "usage: quorvine-export eml [--force] [store options] DIR\n"
    "\n"
    "Writes every listed message into DIR as a file of its own, named from its\n"
    "date and subject: \"1995-08-15 1430 Minutes.eml\"; clashes are numbered.\n"
    "  --force       write into DIR when it holds something already\n"
    "\n";

// Thunderbird keeps a folder's messages in a plain file and its subfolders in a directory of the
// same name with .sbd added. A file and a directory cannot share one name, hence both Cabinet and
// Cabinet.sbd.
constexpr std::string_view THUNDERBIRD =
    "usage: quorvine-export thunderbird [--force] [store options] DIR\n"
    "\n"
    "Writes every listed message into an mbox file per box, nested as Thunderbird\n"
    "keeps local folders: DIR/In-Basket, DIR/Out-Basket, DIR/Archive, DIR/Cabinet\n"
    "and DIR/Cabinet.sbd/FOLDER; each message marked read (X-Mozilla-Status: 0001).\n"
    "Copy DIR's contents into a Local Folders directory, or import DIR as a\n"
    "directory with sbd structure.\n"
    "  --force       write into DIR when it holds something already\n"
    "\n";

// Puts a usage block, the options and the exit status together. The usage blocks end with an empty
// line but the options do not, so a line feed after b makes the empty line before c. With b empty
// that line feed is left out too, or there would be two empty lines in a row: the show text is
// SHOW followed directly by EXIT_STATUS.
std::string Joined(std::string_view a, std::string_view b, std::string_view c) {
    std::string text(a);
    if (!b.empty()) {
        text += b;
        text += "\n";
    }
    text += c;
    return text;
}

} // namespace

std::string_view ProgramHelp() {
    // Static because the caller gets only a view: a local string would be gone on return. It is
    // built once, and the view stays good until the program's statics are destroyed.
    static const std::string text = Joined(PROGRAM, STORE_OPTIONS, EXIT_STATUS);
    return text;
}

// Stands outside the unnamed namespace, yet stays private to this source file, as a constexpr
// variable at namespace scope has internal linkage.
constexpr std::string_view IMAP =
    "usage: quorvine-export imap imaps://USER@HOST[:PORT][/ROOT] [options] [store options]\n"
    "       quorvine-export imap imap://USER@HOST[:PORT][/ROOT] [options] [store options]\n"
    "\n"
    "Uploads every listed message into the account's folders ROOT/In-Basket,\n"
    "ROOT/Out-Basket, ROOT/Archive and ROOT/Cabinet/FOLDER (ROOT is \"Quorvine\"\n"
    "unless given), made when missing: the text the eml command writes, marked\n"
    "seen, with its own date as the date the account sorts it by. imaps:// speaks\n"
    "TLS from the start (port 993); imap:// (port 143) must be made safe with\n"
    "STARTTLS, and a server that does not offer it is refused. Write an \"@\" in the\n"
    "user name as %40. The server's certificate is always checked against this\n"
    "system's authorities and the server's name.\n"
    "\n"
    "A message already in its folder (the same Message-ID, date and size) is not\n"
    "uploaded again, so a run that stopped anywhere is finished by running the\n"
    "same command again. An upload is not taken back when it stops: what reached\n"
    "the server stays there, each message whole. Ctrl+C stops at the next message,\n"
    "or once the batch being sent is in. Every wait on the server ends after 60\n"
    "seconds of silence. The upload fills folders side by side on up to four\n"
    "connections, one folder on one at a time, fewer where the server will not take\n"
    "more. Where the server offers MULTIAPPEND and LITERAL+, a folder's messages go\n"
    "a few hundred in one command, which the server keeps whole or not at all; a\n"
    "batch it refuses goes again one message at a time.\n"
    "Folder names are sent in UTF-8 where the server enables UTF8=ACCEPT, else in\n"
    "modified UTF-7.\n"
    "\n"
    "  --password-file FILE  the password is the file's first line\n"
    "  --ca-file FILE        trust this certificate authority (PEM) as well\n"
    "The password comes from --password-file, else the environment variable\n"
    "QUORVINE_IMAP_PASSWORD, else it is asked on the terminal without echo; it is\n"
    "never taken from the command line, written anywhere or shown.\n"
    "\n";

// Takes the place of EXIT_STATUS for imap, since 4 and 5 (EXPORT_NOT_CONNECTED and EXPORT_STOPPED)
// are explained here, and 1 also covers messages the server refused. The shared numbers have to
// keep the same meaning in both texts.
constexpr std::string_view IMAP_EXIT_STATUS =
    "Exit status: 0 all well; 1 some message files or directories could not be read,\n"
    "or the server refused some messages (each named on standard error); 2 the\n"
    "command line was not understood; 3 the store could not be used; 4 no safe\n"
    "connection or login (nothing uploaded); 5 the upload stopped part way: the\n"
    "same command finishes it (after a refused folder, once the server takes it).\n";

std::string_view CommandHelp(std::string_view command) {
    struct CCommandHelp {
        std::string_view m_strCommand;
        // Owns the joined text, so that the view CommandHelp returns has something to point into.
        // The name can be a view, as it points at a literal.
        std::string m_strText;
    };
    // The first call builds the texts of all commands, whichever is asked for. The names are what
    // a user types, and imap is the one entry with the other status block.
    static const CCommandHelp helps[] = {
        {"scan", Joined(SCAN, STORE_OPTIONS, EXIT_STATUS)},
        {"list", Joined(LIST, STORE_OPTIONS, EXIT_STATUS)},
        {"show", Joined(SHOW, "", EXIT_STATUS)},
        {"mbox", Joined(MBOX, STORE_OPTIONS, EXIT_STATUS)},
        {"maildir", Joined(MAILDIR, STORE_OPTIONS, EXIT_STATUS)},
        {"eml", Joined(EML, STORE_OPTIONS, EXIT_STATUS)},
        {"thunderbird", Joined(THUNDERBIRD, STORE_OPTIONS, EXIT_STATUS)},
        {"imap", Joined(IMAP, STORE_OPTIONS, IMAP_EXIT_STATUS)},
    };
    for (const CCommandHelp& help : helps) {
        // The name has to match exactly, case included: "mbox" is found, "Mbox" is not and ends in
        // the empty view below.
        if (help.m_strCommand == command)
            return help.m_strText;
    }
    return {};
}

std::string VersionText() {
    // QUORVINE_VERSION has to be a string literal, because the compiler joins it with the literals
    // on either side. Starting from a std::string makes the + append the licence text.
    return std::string("quorvine-export (Quorvine) " QUORVINE_VERSION "\n") + LICENCE_NOTICE;
}
