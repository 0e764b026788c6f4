// SPDX-License-Identifier: GPL-3.0-or-later
#include "StoreDescription.h"

#include "BodyText.h"
#include "DescriptionError.h"
#include "DescriptionValues.h"
#include "MessageEncoder.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>

namespace storewriter {

namespace {

using namespace description;

// A part as the description builds it: the body lines are joined with the
// message's line breaks once the whole block is read.
struct PendingPart {
    Part part;
    // Set for a here-text or an unquoted one-line body. A quoted body goes straight into the
    // part's content and leaves this empty, so no line breaks are joined to it.
    std::optional<std::vector<std::string>> lines;
    int bodyLine = 0; // 0 while the part has no body
};

// A declared text length held back until the file block ends. Set at once, it would be lost when a
// later subject:, id: or from: line replaces the text it belongs to.
struct TextLie {
    std::string field;
    std::uint8_t length;
};

// The returned views point into `text`, which must outlive them. Lines may end in LF or CRLF. A
// break at the very end adds no empty line: "a\nb\n" gives two lines, "a\n\nb" gives three.
std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        lines.push_back(line);
        if (end == std::string_view::npos)
            break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

// Editors on Windows like to start UTF-8 files with a byte order mark.
std::string_view WithoutByteOrderMark(std::string_view text) {
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    return text;
}

// Capitals are refused, so "Subject:" is not a valid key.
bool IsKeyChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
}

void CheckPath(std::string_view path) {
    if (path.empty())
        throw StoreWriterError("file: needs a path, e.g. CSERVE/FCABINET/basket.in/0000A001.plx");
    if (path.front() == '/')
        throw StoreWriterError("the path \"" + std::string(path) +
                               "\" must be relative to the output folder");
    if (path.find('\\') != std::string_view::npos)
        throw StoreWriterError("the path \"" + std::string(path) + "\" must separate with '/'");
    std::string_view rest = path;
    // Checks one part per round. A doubled slash as in "a//b" and a trailing one as in "a/" both
    // produce an empty part and are refused.
    while (true) {
        const std::size_t slash = rest.find('/');
        const std::string_view part = rest.substr(0, slash);
        if (part.empty() || part == "." || part == "..")
            throw StoreWriterError("the path \"" + std::string(path) +
                                   "\" has an empty, \".\" or \"..\" part");
        if (slash == std::string_view::npos)
            return;
        rest.remove_prefix(slash + 1);
    }
}

LineBreaks BreaksValue(std::string_view value) {
    if (value == "@b+crlf")
        return LineBreaks::MarkerCrLf;
    if (value == "@b+lf")
        return LineBreaks::MarkerLf;
    if (value == "crlf")
        return LineBreaks::CrLf;
    if (value == "lf")
        return LineBreaks::Lf;
    throw StoreWriterError("breaks: expects @b+crlf, @b+lf, crlf or lf, found \"" +
                           std::string(value) + "\"");
}

// "1995-08-15" or "1995-08-15 14:30".
Stamp DateValue(std::string_view value) {
    // Always throws; the Stamp return type is there so that `return fail()` fits the function.
    const auto fail = [&]() -> Stamp {
        throw StoreWriterError("date: expects YYYY-MM-DD or YYYY-MM-DD HH:MM, found \"" +
                               std::string(value) + "\"");
    };
    // The number in `count` digits from position `at`, or -1 at the first character that is no
    // digit. It indexes without a length check, so the caller must have checked the size.
    const auto digits = [&](std::size_t at, std::size_t count) {
        int n = 0;
        for (std::size_t i = at; i < at + count; ++i) {
            if (value[i] < '0' || value[i] > '9')
                return -1;
            n = n * 10 + (value[i] - '0');
        }
        return n;
    };
    // The size comes first in the test, so that positions 4 and 7 exist when they are read.
    if ((value.size() != 10 && value.size() != 16) || value[4] != '-' || value[7] != '-')
        return fail();
    const int year = digits(0, 4);
    const int month = digits(5, 2);
    const int day = digits(8, 2);
    int hour = 0;
    int minute = 0;
    if (value.size() == 16) {
        if (value[10] != ' ' || value[13] != ':')
            return fail();
        hour = digits(11, 2);
        minute = digits(14, 2);
    }
    // Catches the -1 of a malformed number. A well-formed number out of range, such as month 13,
    // passes here and is refused by Stamp::At.
    if (year < 0 || month < 0 || day < 0 || hour < 0 || minute < 0)
        return fail();
    return Stamp::At(year, month, day, hour, minute);
}

// Reads a byte list that must hold exactly N values. The count is checked before the copy, since
// the array has no room for more.
template <std::size_t N>
std::array<std::uint8_t, N> FixedBytes(std::string_view value, const char* what) {
    const std::vector<std::uint8_t> list = ByteList(value, what);
    if (list.size() != N)
        throw StoreWriterError(std::string(what) + " needs " + std::to_string(N) +
                               " numbers, found " + std::to_string(list.size()));
    std::array<std::uint8_t, N> bytes{};
    std::copy(list.begin(), list.end(), bytes.begin());
    return bytes;
}

// Reads the description in one pass, one file block at a time. A file: line finishes the block
// before it and opens the next; the other keys fill the message in m_current, while parts and text
// lengths wait in m_parts and m_textLies until FinishFile puts them in. Run is meant for a single
// call, as it moves the result out.
class Parser {
public:
    explicit Parser(std::string_view text) : m_lines(SplitLines(WithoutByteOrderMark(text))) {}

    std::vector<StoreFile> Run() {
        // The index is a member because HereText advances it over the body lines, and the loop
        // then goes on behind them.
        for (m_nIndex = 0; m_nIndex < m_lines.size(); ++m_nIndex) {
            try {
                HandleLine(m_lines[m_nIndex]);
            } catch (const DescriptionError&) {
                // Faults from HereText and FinishFile already name the line they belong to, which
                // is often not the current one.
                throw;
            } catch (const StoreWriterError& e) {
                throw DescriptionError(LineNumber(), e.what());
            }
        }
        // The last block has no file: line after it that would finish it.
        FinishFile();
        return std::move(m_files);
    }

private:
    [[nodiscard]] int LineNumber() const { return static_cast<int>(m_nIndex) + 1; }

    void HandleLine(std::string_view line) {
        const std::string_view trimmed = Trim(line);
        if (trimmed.empty() || trimmed.front() == '#')
            return;
        // The first colon splits the line, so "date: 1995-08-15 14:30" keeps the colon of its time
        // in the value.
        const std::size_t colon = trimmed.find(':');
        const std::string_view key = trimmed.substr(0, colon);
        // Without a colon the key is the whole line and this is false, so the throw below keeps
        // `colon + 1` from being computed on npos.
        bool goodKey = colon != std::string_view::npos && !key.empty();
        for (const char c : key)
            goodKey = goodKey && IsKeyChar(c);
        if (!goodKey)
            throw StoreWriterError("expected a line of the form key: value, found \"" +
                                   std::string(trimmed) + "\"");
        const std::string_view value = Trim(trimmed.substr(colon + 1));
        if (key == "file") {
            StartFile(value);
            return;
        }
        // HandleKey and the methods it calls use m_current without testing it again.
        if (!m_current)
            throw StoreWriterError(std::string(key) + ": comes before the first file: line");
        HandleKey(std::string(key), value);
    }

    // Entries that may be given once per file; `what` names them in the fault.
    void Once(const std::string& what) {
        // emplace leaves an existing entry alone, so on a repeat `it` still holds the line of the
        // first use.
        const auto [it, added] = m_seen.emplace(what, LineNumber());
        if (!added)
            throw StoreWriterError(what + " is already given at line " +
                                   std::to_string(it->second));
    }

    void HandleKey(const std::string& key, std::string_view value) {
        Message& m = m_current->message;
        if (key == "subject") {
            Once(key + ":");
            m.subject = TextValue(value);
        } else if (key == "id") {
            Once(key + ":");
            m.messageId = TextValue(value);
        } else if (key == "from") {
            Once(key + ":");
            Address from = AddressValue(value);
            m.fromName = std::move(from.name);
            m.fromAddress = std::move(from.address);
        } else if (key == "to") {
            // Recipients and the address lists may be given repeatedly; each line adds one entry,
            // in the order of the description.
            m.recipients.push_back(AddressValue(value));
        } else if (key == "header-address") {
            m.headerAddresses.push_back(AddressValue(value));
        } else if (key.starts_with("details-address") && key.size() == 16 && key[15] >= '1' &&
                   key[15] <= '4') {
            // The digit selects the list: in "details-address3", key[15] is '3', and '3' - '1' = 2
            // picks detailsList3.
            std::vector<Address>* lists[] = {&m.detailsList1, &m.detailsList2, &m.detailsList3,
                                             &m.detailsList4};
            lists[key[15] - '1']->push_back(AddressValue(value));
        } else if (key == "date" || key == "stamp") {
            // Both keys fill the same field, so they share one name here and a file may give just
            // one of them.
            Once("the time stamp (date: or stamp:)");
            m.stamp = key == "date" ? DateValue(value) : RawStamp(value);
        } else if (key == "second-stamp") {
            Once(key + ":");
            m.secondStamp = FixedBytes<6>(value, "second-stamp");
        } else if (key == "first-bytes") {
            Once(key + ":");
            m.firstBytes = FixedBytes<7>(value, "first-bytes");
        } else if (key == "leading-block") {
            Once(key + ":");
            const std::vector<std::uint8_t> bytes = ByteList(value, "leading-block");
            m.leadingBlock.assign(bytes.begin(), bytes.end());
        } else if (key == "trailing-bytes") {
            Once(key + ":");
            const std::vector<std::uint8_t> bytes = ByteList(value, "trailing-bytes");
            m.trailingBytes.assign(bytes.begin(), bytes.end());
        } else if (key == "header-word") {
            Once(key + ":");
            m.headerWord = static_cast<std::uint16_t>(Number(value, 0xFFFF, "header-word"));
        } else if (key == "groups") {
            Once(key + ":");
            Groups(value);
        } else if (key == "breaks") {
            Once(key + ":");
            // Used when the block is finished, so breaks: also governs bodies given above it.
            m_breaks = BreaksValue(value);
        } else if (key == "part") {
            StartPart(value);
        } else if (key == "body") {
            Body(value);
        } else if (key == "damage") {
            DamageLine(value);
        } else {
            throw StoreWriterError("unknown key \"" + key + "\"");
        }
    }

    // Takes the six bytes in the order they are written: 0, 30, 14, 15, 8, 25 stand for 14:30 on
    // 15 August 1995. Setting yearByte makes Stamp::Bytes skip `year`, and no field is
    // range-checked, so a test can write impossible dates.
    static Stamp RawStamp(std::string_view value) {
        const std::array<std::uint8_t, 6> b = FixedBytes<6>(value, "stamp");
        Stamp stamp;
        stamp.byte0 = b[0];
        stamp.minute = b[1];
        stamp.hour = b[2];
        stamp.day = b[3];
        stamp.month = b[4];
        stamp.yearByte = b[5];
        return stamp;
    }

    // Changes the groups named and leaves the others as they are. Entries apply from left to
    // right, so the last one for a number wins; Set refuses numbers that are no group, such as 9.
    void Groups(std::string_view value) {
        for (const std::string_view token : Tokens(value)) {
            if (token.size() < 2 || (token.front() != '+' && token.front() != '-'))
                throw StoreWriterError("groups: expects entries like -6 or +11, found \"" +
                                       std::string(token) + "\"");
            const auto number = static_cast<int>(Number(token.substr(1), 99, "a group number"));
            m_current->message.groups.Set(number, token.front() == '+');
        }
    }

    // Opens a part that the following body: and damage: content-length lines refer to, until the
    // next part: line. A name given twice keeps its later value.
    void StartPart(std::string_view value) {
        PendingPart pending;
        for (const std::string_view token : Tokens(value)) {
            // Splits at the first '=', so the value may contain more of them.
            const std::size_t equals = token.find('=');
            if (equals == std::string_view::npos)
                throw StoreWriterError("part: expects name=value entries, found \"" +
                                       std::string(token) + "\"");
            const std::string_view name = token.substr(0, equals);
            const std::string_view v = token.substr(equals + 1);
            Part& p = pending.part;
            if (name == "type")
                p.type = static_cast<std::uint8_t>(Number(v, 0xFF, "the part type"));
            else if (name == "lead")
                p.lead = static_cast<std::uint8_t>(Number(v, 0xFF, "the lead byte"));
            else if (name == "extra")
                p.extra = static_cast<std::uint32_t>(Number(v, 0xFFFFFFFF, "the extra long"));
            else if (name == "text1")
                p.firstText = TextValue(v);
            else if (name == "text2")
                p.secondText = TextValue(v);
            else if (name == "text3")
                p.thirdText = TextValue(v);
            else
                throw StoreWriterError("part: knows type, lead, extra, text1, text2 and text3, "
                                       "not \"" +
                                       std::string(name) + "\"");
        }
        m_parts.push_back(std::move(pending));
    }

    void Body(std::string_view value) {
        // A body: without a part: line before it gets a part with default values, so type 0.
        if (m_parts.empty())
            m_parts.emplace_back();
        PendingPart& pending = m_parts.back();
        // An empty body: counts as given too; another body needs its own part: line first.
        if (pending.bodyLine != 0)
            throw StoreWriterError("this part's body is already given at line " +
                                   std::to_string(pending.bodyLine));
        // Must be taken before HereText runs, since that moves the index LineNumber is based on.
        pending.bodyLine = LineNumber();
        // Tested first, so a one-line body that itself begins with << has to be quoted.
        if (value.starts_with("<<")) {
            pending.lines = HereText(Trim(value.substr(2)));
        } else if (!value.empty() && value.front() == '"') {
            pending.part.content = TextValue(value);
        } else {
            // Becomes a list of one line, even when empty, so that FinishFile treats it like a
            // here-text.
            pending.lines = std::vector<std::string>{Text(std::string(value)).bytes};
        }
    }

    // The lines after `body: <<END` up to the line END, taken literally.
    std::vector<std::string> HereText(std::string_view marker) {
        bool goodMarker = !marker.empty();
        // The cast matters: isalnum is undefined for negative char values, which UTF-8 bytes can
        // be.
        for (const char c : marker)
            goodMarker = goodMarker && (std::isalnum(static_cast<unsigned char>(c)) || c == '_');
        if (!goodMarker)
            throw StoreWriterError("body: << must be followed by an end word of letters, digits "
                                   "or _, e.g. body: <<END");
        // Kept for the fault below, where the index has already run past the last line.
        const int opened = LineNumber();
        std::vector<std::string> lines;
        // Starts behind the opening line and, on success, stops on the end word, which the loop in
        // Run then steps over.
        for (++m_nIndex; m_nIndex < m_lines.size(); ++m_nIndex) {
            const std::string_view line = m_lines[m_nIndex];
            // Trimming applies to the comparison alone: an indented end word closes the body,
            // while body lines keep their blanks. Lines that look like keys or start with '#' are
            // body text here.
            if (Trim(line) == marker)
                return lines;
            lines.push_back(Text(std::string(line)).bytes);
        }
        // Thrown with its own line, because Run would otherwise report a line behind the end of
        // the description.
        throw DescriptionError(opened, "the body opened here is never closed by a line \"" +
                                           std::string(marker) + "\"");
    }

    // Records one deliberate fault. Cuts and block lengths go into the message's damage, a content
    // length into the latest part and a text length into m_textLies. Each branch checks the word
    // count before it reads words[1] or words[2].
    void DamageLine(std::string_view value) {
        const std::vector<std::string_view> words = Tokens(value);
        // An empty value gives an empty kind, which matches no branch and ends in the last throw.
        const std::string kind = words.empty() ? std::string() : std::string(words[0]);
        const auto expectWords = [&](std::size_t count, const char* form) {
            if (words.size() != count)
                throw StoreWriterError(std::string("damage: expects ") + form);
        };
        Message& m = m_current->message;
        if (kind == "cut") {
            expectWords(2, "cut N");
            Once("damage: cut");
            m.damage.cutAt = static_cast<std::size_t>(Number(words[1], 0xFFFFFFFF, "the cut"));
        } else if (kind == "content-length") {
            expectWords(2, "content-length N");
            if (m_parts.empty())
                throw StoreWriterError("damage: content-length needs a part; give body: or "
                                       "part: first");
            // Applies to the part opened last, so the line must follow that part. When it is
            // repeated for the same part, the later value wins.
            m_parts.back().part.declaredLength =
                static_cast<std::uint32_t>(Number(words[1], 0xFFFFFFFF, "the content length"));
        } else if (kind == "text-length") {
            expectWords(3, "text-length FIELD N (FIELD: subject, from-name, from-address, id)");
            const std::string field(words[1]);
            if (field != "subject" && field != "from-name" && field != "from-address" &&
                field != "id")
                throw StoreWriterError("damage: text-length knows subject, from-name, "
                                       "from-address and id, not \"" +
                                       field + "\"");
            // The field is part of the name, so subject and id may each have a length, but neither
            // may have two.
            Once("damage: text-length " + field);
            m_textLies.push_back(
                {field, static_cast<std::uint8_t>(Number(words[2], 0xFF, "the text length"))});
        } else if (kind == "leading-length" || kind == "header-length" ||
                   kind == "details-length") {
            // The temporary string lives until the call has returned, so the pointer stays valid
            // while expectWords uses it.
            expectWords(2, (kind + " N, +N or -N").c_str());
            Once("damage: " + kind);
            std::optional<LengthLie>& lie = kind == "leading-length"  ? m.damage.leadingLength
                                            : kind == "header-length" ? m.damage.headerLength
                                                                      : m.damage.detailsLength;
            lie = LengthLieValue(words[1]);
        } else {
            throw StoreWriterError("damage: knows cut, content-length, text-length, "
                                   "leading-length, header-length and details-length, not \"" +
                                   kind + "\"");
        }
    }

    void StartFile(std::string_view value) {
        // Comes first because it needs the old m_current and clears the state of that block. A
        // fault in the finished block is therefore reported before one in the new path.
        FinishFile();
        CheckPath(value);
        const std::string path(value);
        const auto [it, added] = m_paths.emplace(path, LineNumber());
        if (!added)
            throw StoreWriterError("the file " + path + " is already described at line " +
                                   std::to_string(it->second));
        m_current = StoreFile{path, LineNumber(), Message{}};
    }

    // Completes the open block: parts first, then the declared text lengths, then a trial encoding
    // that needs both in place. Does nothing while no file is open, which covers the first file:
    // line and a description without files.
    void FinishFile() {
        if (!m_current)
            return;
        Message& m = m_current->message;
        for (PendingPart& pending : m_parts) {
            // A part without a body skips this and keeps its empty content.
            if (pending.lines)
                pending.part.content = BodyText(*pending.lines, m_breaks);
            m.parts.push_back(std::move(pending.part));
        }
        for (const TextLie& lie : m_textLies) {
            // The last case is from-address; DamageLine lets no other name through.
            Text& text = lie.field == "subject"     ? m.subject
                         : lie.field == "from-name" ? m.fromName
                         : lie.field == "id"        ? m.messageId
                                                    : m.fromAddress;
            text.declaredLength = lie.length;
        }
        // The bytes are thrown away; encoding here brings out faults while the line of the file:
        // entry is still at hand. That line is reported because the fault may come from several
        // entries together.
        try {
            (void)EncodeMessage(m);
        } catch (const StoreWriterError& e) {
            throw DescriptionError(m_current->line,
                                   "the file " + m_current->path + ": " + e.what());
        }
        m_files.push_back(std::move(*m_current));
        // Everything that belongs to one file is reset, so a breaks: line, for example, does not
        // carry over to the next. m_paths stays, as it finds duplicates across the whole
        // description.
        m_current.reset();
        m_seen.clear();
        m_parts.clear();
        m_textLies.clear();
        m_breaks = LineBreaks::MarkerCrLf;
    }

    // Views into the text given to the constructor, which must stay alive until Run is done.
    std::vector<std::string_view> m_lines;
    // Counts from 0 and is shared by Run and HereText; LineNumber adds 1.
    std::size_t m_nIndex = 0;
    std::vector<StoreFile> m_files;
    // Each path with the line of its file: entry, for the fault about a duplicate.
    std::map<std::string, int> m_paths;

    // The file being read.
    std::optional<StoreFile> m_current;
    // The names passed to Once, each with the line of its first use.
    std::map<std::string, int> m_seen;
    std::vector<PendingPart> m_parts;
    std::vector<TextLie> m_textLies;
    LineBreaks m_breaks = LineBreaks::MarkerCrLf;
};

} // namespace

std::vector<StoreFile> ParseStoreDescription(std::string_view text) {
    // The parser is a temporary, so its views into `text` end with this call.
    return Parser(text).Run();
}

std::vector<StoreFile> ReadStoreDescription(const std::filesystem::path& path) {
    // Binary mode hands the bytes over unchanged; SplitLines deals with CRLF itself.
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw StoreWriterError("cannot open " + path.string());
    std::ostringstream text;
    // For an empty file this sets the fail state of `text`, not of `in`. Only in.bad() is tested
    // afterwards, so an empty file parses to an empty list.
    text << in.rdbuf();
    if (in.bad())
        throw StoreWriterError("cannot read " + path.string());
    // The string from str() lives until the call returns, long enough for the parser's views into
    // it.
    return ParseStoreDescription(text.str());
}

} // namespace storewriter
