// SPDX-License-Identifier: GPL-3.0-or-later
#include "StoreGenerator.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <stdexcept>

using storewriter::Address;
using storewriter::Message;
using storewriter::Stamp;
using storewriter::Text;

namespace {

constexpr std::uint64_t SEED = 0x51756F7276696E65; // the same store every time

// Two-letter syllables: any run of them reads back one way only, so names
// built from different syllables differ.
constexpr std::array<const char*, 20> SYLLABLES = {"ka", "lo", "mi", "ra", "te", "vo", "se",
                                                   "da", "ni", "bu", "fe", "ga", "ho", "ju",
                                                   "ke", "li", "mo", "ne", "pa", "su"};

// The longest of these words has eight bytes. LinesOfSize therefore cuts a word only at the end of
// a body, and OneLineMessage relies on the same limit for the space it reserves.
constexpr std::array<const char*, 64> WORDS = {
    "the",      "mail",    "meeting", "friday",  "report",  "lunch",   "weekend",  "forum",
    "upload",   "modem",   "baud",    "thanks",  "please",  "call",    "tomorrow", "budget",
    "draft",    "review",  "family",  "trip",    "photos",  "library", "section",  "message",
    "reply",    "soon",    "about",   "with",    "from",    "your",    "our",      "and",
    "for",      "this",    "that",    "will",    "have",    "been",    "would",    "could",
    "schedule", "office",  "project", "account", "invoice", "garden",  "weather",  "train",
    "station",  "airport", "hotel",   "dinner",  "concert", "ticket",  "birthday", "party",
    "software", "update",  "version", "printer", "disk",    "backup",  "archive",  "notes"};

constexpr std::array<const char*, 8> FOLDERS = {"Clubs", "Family",   "Forums", "Friends",
                                                "Old",   "Receipts", "Travel", "Work"};

std::string Capitalised(std::string text) {
    if (!text.empty() && text[0] >= 'a' && text[0] <= 'z')
        text[0] = static_cast<char>(text[0] - 'a' + 'A');
    return text;
}

// The two moduli have no common factor, so the pair of numbers repeats only after 29999 * 3571
// values of i, far beyond the 3,200,000 correspondents allowed. Correspondents 1 and 30000 share
// the first number but differ in the second: "70001,101" and "70001,1532".
Address AddressOf(int i) {
    return {Text::Raw(CStoreGenerator::CorrespondentName(i)),
            Text::Raw(std::to_string(70000 + i % 29999) + "," + std::to_string(100 + i % 3571)), 0};
}

// Lines of words, each at most 72 bytes, whose body with its line-break
// markers comes to between `size` - 4 and `size` bytes.
template <typename WordFn> std::vector<std::string> LinesOfSize(std::size_t size, WordFn word) {
    constexpr std::size_t MARKER = 4; // "@b" CR LF
    std::vector<std::string> lines;
    std::size_t total = 0;
    // A further line needs room for its marker and at least one byte of text. The loop thus stops
    // with at most four bytes left over, and a size below five gives no lines at all.
    while (total + MARKER + 1 <= size) {
        const std::size_t room = std::min<std::size_t>(72, size - total - MARKER);
        std::string line;
        for (;;) {
            const std::string next = word();
            // Without this cut, a word too long for the last few bytes would leave an empty line.
            // With room for 3 bytes, "mail" becomes "mai" and the body comes to exactly `size`.
            if (line.empty() && next.size() > room) {
                line = next.substr(0, room);
                break;
            }
            // The 1 is the space before the word. A word that does not fit is dropped, not carried
            // over: the next line starts with a fresh call of word().
            if (line.size() + (line.empty() ? 0 : 1) + next.size() > room)
                break;
            if (!line.empty())
                line += ' ';
            line += next;
        }
        total += line.size() + MARKER;
        lines.push_back(std::move(line));
    }
    return lines;
}

} // namespace

CBenchStoreShape CBenchStoreShape::Full() {
    return {};
}

// The 150 messages outside the largest group go round the other 39 correspondents, so each of
// those sends three or four.
CBenchStoreShape CBenchStoreShape::Smoke() {
    CBenchStoreShape shape;
    shape.messages = 200;
    shape.correspondents = 40;
    shape.largestGroup = 50;
    return shape;
}

CBenchStoreShape CBenchStoreShape::Million() {
    CBenchStoreShape shape;
    shape.messages = 1000000;
    shape.correspondents = 100000;
    shape.largestGroup = 50000;
    // Most files then fit in one block of the disk.
    shape.minBody = 256;
    shape.maxBody = 4096;
    return shape;
}

// Starts from Million() to keep its body sizes, so that only the counts shrink.
CBenchStoreShape CBenchStoreShape::MillionSmoke() {
    CBenchStoreShape shape = Million();
    shape.messages = 400;
    shape.correspondents = 40;
    shape.largestGroup = 100;
    return shape;
}

std::string CBenchStoreShape::Describe() const {
    char line[256];
    std::snprintf(line, sizeof line,
                  "quorvine-bench store 1: messages %d, correspondents %d, largest group %d, "
                  "bodies %zu..%zu, viewer %zu and %zu",
                  messages, correspondents, largestGroup, minBody, maxBody, viewerSmall,
                  viewerLarge);
    return line;
}

void CBenchStoreShape::Validate() const {
    // At least two, since a recipient is never the sender and the others are counted as
    // correspondents - 1, which is used as a divisor. At most 400 first names times 8000 last
    // names, beyond which CorrespondentName repeats.
    if (correspondents < 2 || correspondents > 3200000)
        throw std::invalid_argument("the correspondents must number 2 to 3,200,000");
    // Correspondent 0 sends the largest group, and the rest is dealt out in turn, so it must hold
    // at least one message for each of the others.
    if (largestGroup < 1 || messages - largestGroup < correspondents - 1)
        throw std::invalid_argument("too few messages for every correspondent to send one");
    if (minBody < 16 || maxBody < minBody)
        throw std::invalid_argument("the body sizes must be at least 16 bytes, min <= max");
}

// Throws std::invalid_argument for a bad shape, before the sender loop divides by correspondents -
// 1. The senders are settled here for the whole store, which fixes how many messages each one
// sends.
CStoreGenerator::CStoreGenerator(const CBenchStoreShape& shape) : m_shape(shape), m_random(SEED) {
    m_shape.Validate();
    m_senders.reserve(static_cast<std::size_t>(shape.messages));
    for (int i = 0; i < shape.messages; ++i)
        m_senders.push_back(
            i < shape.largestGroup ? 0 : 1 + (i - shape.largestGroup) % (shape.correspondents - 1));
    // A Fisher-Yates shuffle: it mixes the largest group in among the others and leaves each
    // sender's count as it was.
    for (std::size_t i = m_senders.size(); i > 1; --i)
        std::swap(m_senders[i - 1], m_senders[Draw(i)]);
}

// A first name of two syllables and a last name of three, distinct for
// every i below 3,200,000.
std::string CStoreGenerator::CorrespondentName(int i) {
    // For i = 8421 both parts are 21: the first name takes syllables 1 and 1, the last name 0, 1
    // and 1, which gives "Lolo Kalolo".
    const int first = i % 400;
    const int last = i / 400;
    std::string name = Capitalised(std::string(SYLLABLES[first / 20]) + SYLLABLES[first % 20]);
    name += ' ';
    name += Capitalised(std::string(SYLLABLES[last / 400 % 20]) + SYLLABLES[last / 20 % 20] +
                        SYLLABLES[last % 20]);
    return name;
}

// The bound must not be 0. Each call moves the one random sequence on, so a draw added, removed or
// moved changes everything generated after it.
std::uint64_t CStoreGenerator::Draw(std::uint64_t bound) {
    return m_random() % bound;
}

// Of 100 messages about 30 go to the archive, 15 to the in basket, 10 to the out basket and 45 to
// the cabinet, where a second draw picks the folder.
std::string CStoreGenerator::Directory() {
    const std::uint64_t share = Draw(100);
    if (share < 30)
        return "ARCHIVE/";
    if (share < 45)
        return "FCABINET/basket.in/";
    if (share < 55)
        return "FCABINET/basket.out/";
    return std::string("FCABINET/cabinet/") + FOLDERS[Draw(FOLDERS.size())] + "/";
}

// Answers false and leaves `out` untouched once every message has been made.
bool CStoreGenerator::Next(CGeneratedMessage& out) {
    if (m_nNext >= m_shape.messages)
        return false;
    const int index = m_nNext++;
    const int sender = m_senders[static_cast<std::size_t>(index)];
    // Drawn from one fewer than all, then moved past the sender, which keeps the others equally
    // likely: with five correspondents and sender 3, the draws 0, 1, 2, 3 give 0, 1, 2, 4.
    int recipient = static_cast<int>(Draw(static_cast<std::uint64_t>(m_shape.correspondents - 1)));
    if (recipient >= sender)
        ++recipient; // never the sender

    // File names scattered over the name space, so directory order is not
    // generation order: multiplying by an odd number is one-to-one.
    const std::string directory = Directory();
    char name[16];
    std::snprintf(name, sizeof name, "%08X",
                  static_cast<unsigned>(static_cast<std::uint32_t>(index) * 2654435761u));
    out.relativePath = directory + name + (directory == "ARCHIVE/" ? ".PLX" : ".plx");

    // Days stop at 28 so that the date exists in every month; the years run from 1985 to 2010.
    const Stamp stamp = Stamp::At(1985 + static_cast<int>(Draw(26)), 1 + static_cast<int>(Draw(12)),
                                  1 + static_cast<int>(Draw(28)), static_cast<int>(Draw(24)),
                                  static_cast<int>(Draw(60)));
    auto word = [this] { return std::string(WORDS[Draw(WORDS.size())]); };
    std::string subject = Capitalised(word());
    for (std::uint64_t n = 1 + Draw(5); n > 0; --n)
        subject += ' ' + word();

    // Sizes evenly spread on a log scale: many short texts, some long ones.
    const double unit = static_cast<double>(m_random() >> 11) / 9007199254740992.0;
    // `unit` is the top 53 bits of a draw scaled to 0 up to but not including 1. With bodies of
    // 256 to 4096 bytes, a unit of 0.5 gives about 1024, so half the texts are shorter than that.
    const double lo = std::log(static_cast<double>(m_shape.minBody));
    const double hi = std::log(static_cast<double>(m_shape.maxBody));
    const auto size = static_cast<std::size_t>(std::exp(lo + unit * (hi - lo)));
    out.matchesSearch = Draw(10) == 0;
    // The word and its space are taken off the size before the lines are made, so a matching body
    // is no longer than another of its size. What remains must still yield one line, or there is
    // none to put the word in.
    const std::string search = std::string(SEARCH_WORD) + ' ';
    std::vector<std::string> lines =
        LinesOfSize(out.matchesSearch ? size - search.size() : size, word);
    if (out.matchesSearch)
        lines[Draw(lines.size())].insert(0, search);

    out.message =
        storewriter::MakeMessage(Text::Raw(subject), AddressOf(sender), AddressOf(recipient), stamp,
                                 storewriter::BodyText(lines));
    // The index makes the id unique, however many messages a sender has.
    out.message.messageId =
        Text::Raw(std::to_string(700000000 + index) + "_" + std::to_string(70000 + sender));
    return true;
}

// Takes the words in their listed order without a random draw, so the same size gives the same
// text and the messages from Next are not affected.
Message CStoreGenerator::OneLineMessage(std::size_t bodyBytes) {
    std::string line;
    // The loop overshoots by at most eight bytes, so the 16 spare ones save a reallocation.
    line.reserve(bodyBytes + 16);
    for (std::uint64_t next = 0; line.size() < bodyBytes; ++next)
        line += std::string(WORDS[next % WORDS.size()]) + ' ';
    line.resize(bodyBytes);
    return storewriter::MakeMessage(Text::Raw("A long line"), AddressOf(1), AddressOf(2),
                                    Stamp::At(1996, 3, 4, 9, 15), Text::Raw(line));
}

// Also free of random draws, but broken into lines, so the body may fall up to four bytes short of
// `bodyBytes`.
Message CStoreGenerator::LargeMessage(std::size_t bodyBytes) {
    std::uint64_t next = 0;
    auto word = [&next] { return std::string(WORDS[next++ % WORDS.size()]); };
    return storewriter::MakeMessage(Text::Raw("A long message"), AddressOf(1), AddressOf(2),
                                    Stamp::At(1996, 3, 4, 9, 15),
                                    storewriter::BodyText(LinesOfSize(bodyBytes, word)));
}
