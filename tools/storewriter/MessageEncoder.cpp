// SPDX-License-Identifier: GPL-3.0-or-later
#include "MessageEncoder.h"

#include "StoreWriterError.h"

#include <string>

namespace storewriter {

namespace {

using Bytes = std::vector<std::uint8_t>;

// Serialises a Message into the bytes of one file. The small Put functions append little-endian
// numbers and counted texts to a growing buffer. The header and details blocks are first built in
// buffers of their own, because the length word in front of a block is known only once the block
// is complete. EncodeMessage then writes the first bytes, the three blocks, the part contents and
// the trailing bytes, and applies a cut last. Counts and sizes are checked before they are
// narrowed, and a failed check throws, so the caller gets no partial file.
void PutByte(Bytes& out, std::uint8_t value) {
    out.push_back(value);
}

// Low byte first: 300, or 0x012C, is written as 2C 01.
void PutWord(Bytes& out, std::uint16_t value) {
    out.push_back(static_cast<std::uint8_t>(value & 0xFF));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void PutLong(Bytes& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<std::uint8_t>((value >> shift) & 0xFF));
}

void PutRaw(Bytes& out, const std::string& bytes) {
    out.insert(out.end(), bytes.begin(), bytes.end());
}

template <std::size_t N> void PutArray(Bytes& out, const std::array<std::uint8_t, N>& bytes) {
    out.insert(out.end(), bytes.begin(), bytes.end());
}

// The limit applies to the real bytes even when a declared length replaces the count. A text
// "Hello" declared as 9 is written as the byte 9 followed by its five characters.
void PutCounted(Bytes& out, const Text& text, const std::string& what) {
    if (text.bytes.size() > 255)
        throw StoreWriterError(what + " is " + std::to_string(text.bytes.size()) +
                               " bytes long; a counted text holds at most 255");
    PutByte(out, text.declaredLength.value_or(static_cast<std::uint8_t>(text.bytes.size())));
    PutRaw(out, text.bytes);
}

// Must run before the count is cast: 256 entries would otherwise be written as a count byte of 0,
// with the entries still following.
void CheckCount(std::size_t count, std::size_t most, const std::string& what) {
    if (count > most)
        throw StoreWriterError(what + " has " + std::to_string(count) + " entries; at most " +
                               std::to_string(most) + " fit its count");
}

void PutEntries(Bytes& out, const std::vector<Address>& list, const std::string& what) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        // Entries are numbered from 1 in error texts.
        const std::string entry = what + " entry " + std::to_string(i + 1);
        PutCounted(out, list[i].name, entry + " name");
        PutCounted(out, list[i].address, entry + " address");
        PutLong(out, list[i].extra);
    }
}

void PutByteCountedList(Bytes& out, const std::vector<Address>& list, const std::string& what) {
    CheckCount(list.size(), 0xFF, what);
    PutByte(out, static_cast<std::uint8_t>(list.size()));
    PutEntries(out, list, what);
}

void PutWordCountedList(Bytes& out, const std::vector<Address>& list, const std::string& what) {
    CheckCount(list.size(), 0xFFFF, what);
    PutWord(out, static_cast<std::uint16_t>(list.size()));
    PutEntries(out, list, what);
}

// Decides both whether a descriptor may have content and whether EncodeMessage writes it, so the
// two must keep using this one test.
bool CarriesContent(std::uint8_t type) {
    return type == 0 || type == 5;
}

Bytes HeaderBlock(const Message& m) {
    Bytes out;
    PutArray(out, m.stamp.Bytes());
    PutArray(out, m.secondStamp);
    PutCounted(out, m.subject, "subject");
    PutCounted(out, m.fromName, "sender's name");
    PutCounted(out, m.fromAddress, "sender's address");
    // An absent group leaves no bytes at all, not even a zero count. Recipients given without
    // their group would vanish silently, so that is an error.
    if (m.groups.recipients)
        PutByteCountedList(out, m.recipients, "recipient list");
    else if (!m.recipients.empty())
        throw StoreWriterError("the recipient group is absent, yet recipients are given");
    // A number has no empty state to compare with, so a headerWord set while its group is absent
    // is just left out.
    if (m.groups.headerWord)
        PutWord(out, m.headerWord);
    if (m.groups.headerAddresses)
        PutWordCountedList(out, m.headerAddresses, "header address list");
    else if (!m.headerAddresses.empty())
        throw StoreWriterError("the header address group is absent, yet addresses are given");
    return out;
}

// Writes only the description of a part; the content itself follows after all three blocks.
void PutPartDescriptor(Bytes& out, const Part& part, std::size_t number) {
    const std::string what = "part " + std::to_string(number);
    // The length of a content is a four-byte field of the descriptor, so a length byte declared on
    // its Text would have no effect.
    if (part.content.declaredLength)
        throw StoreWriterError(what + ": a content has no length byte; use the part's "
                                      "declared length");
    // Refused because EncodeMessage skips the content of such types, and the length written here
    // would then count bytes that are not in the file.
    if (!CarriesContent(part.type) && !part.content.bytes.empty())
        throw StoreWriterError(what + " has type " + std::to_string(part.type) +
                               ", whose content is not stored in the file; leave it empty");
    if (part.content.bytes.size() > 0xFFFFFFFFu)
        throw StoreWriterError(what + ": the content is too long for its length field");
    PutByte(out, part.lead);
    PutLong(out,
            part.declaredLength.value_or(static_cast<std::uint32_t>(part.content.bytes.size())));
    PutCounted(out, part.firstText, what + " first text");
    PutCounted(out, part.secondText, what + " second text");
    PutByte(out, part.type);
    PutLong(out, part.extra);
    PutCounted(out, part.thirdText, what + " third text");
}

Bytes DetailsBlock(const Message& m) {
    Bytes out;
    PutByte(out, m.detailsFirstByte);
    PutByteCountedList(out, m.detailsList1, "details address list 1");
    PutByteCountedList(out, m.detailsList2, "details address list 2");
    PutCounted(out, m.messageId, "message identifier");
    PutLong(out, m.detailsFirstLong);
    PutByte(out, m.detailsSecondByte);
    PutArray(out, m.thirdStamp);
    PutArray(out, m.fourthStamp);
    PutCounted(out, m.extraText, "extra text");
    // The count byte and the descriptors stand in the middle of the block, ahead of the optional
    // groups 11 to 13.
    CheckCount(m.parts.size(), 0xFF, "part list");
    PutByte(out, static_cast<std::uint8_t>(m.parts.size()));
    for (std::size_t i = 0; i < m.parts.size(); ++i)
        PutPartDescriptor(out, m.parts[i], i + 1);
    if (m.groups.detailsThirdByte)
        PutByte(out, m.detailsThirdByte);
    if (m.groups.detailsList3)
        PutWordCountedList(out, m.detailsList3, "details address list 3");
    else if (!m.detailsList3.empty())
        throw StoreWriterError("details group 12 is absent, yet its addresses are given");
    if (m.groups.detailsList4)
        PutWordCountedList(out, m.detailsList4, "details address list 4");
    else if (!m.detailsList4.empty())
        throw StoreWriterError("details group 13 is absent, yet its addresses are given");
    return out;
}

// A lie changes only the length word; the block's bytes are written in full. A 20-byte header with
// By(-5) is announced as 15, and the remaining 5 bytes still follow.
void PutBlock(Bytes& out, const Bytes& block, const std::optional<LengthLie>& lie,
              const char* what) {
    // With a lie only the claimed value has to fit a word, so Exactly also allows a block larger
    // than 65535 bytes.
    if (lie) {
        PutWord(out, lie->Apply(block.size()));
    } else {
        if (block.size() > 0xFFFF)
            throw StoreWriterError(std::string("the ") + what + " is " +
                                   std::to_string(block.size()) +
                                   " bytes long; a length word holds at most 65535");
        PutWord(out, static_cast<std::uint16_t>(block.size()));
    }
    out.insert(out.end(), block.begin(), block.end());
}

} // namespace

std::vector<std::uint8_t> EncodeMessage(const Message& message) {
    Bytes out;
    PutArray(out, message.firstBytes);
    const Bytes leading(message.leadingBlock.begin(), message.leadingBlock.end());
    PutBlock(out, leading, message.damage.leadingLength, "leading block");
    PutBlock(out, HeaderBlock(message), message.damage.headerLength, "header block");
    PutBlock(out, DetailsBlock(message), message.damage.detailsLength, "details block");
    // The contents follow one another without separators, in descriptor order, so their position
    // depends on the lengths in the descriptors.
    for (const Part& part : message.parts) {
        if (CarriesContent(part.type))
            PutRaw(out, part.content.bytes);
    }
    PutRaw(out, message.trailingBytes);
    // Done last so that the offset counts from the start of the finished file. For a 74-byte file
    // 0 to 73 are accepted; 74 would remove nothing and throws.
    if (message.damage.cutAt) {
        if (*message.damage.cutAt >= out.size())
            throw StoreWriterError("cannot cut the file at byte " +
                                   std::to_string(*message.damage.cutAt) + ": it is only " +
                                   std::to_string(out.size()) + " bytes long");
        out.resize(*message.damage.cutAt);
    }
    return out;
}

} // namespace storewriter
