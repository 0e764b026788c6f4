// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "BlockReader.h"
#include "MessageFile.h"
#include "MessageStamp.h"

#include <cstdint>
#include <string_view>

// The two address lists of the header block.
enum class EHeaderList { Recipients, Second };

// The one reader of a message file's header block. It tells each field, in
// file order, to a sink, which keeps what it wants of it: the whole header
// (CMessageHeader) or only what a listed message keeps (CEntryFields), so
// that a scan copies a few texts instead of building the header. A text is
// a view cut at its first zero byte and valid only during the call: the
// next field read may move the file's bytes. Reads from the start of the
// file whatever its position; leaves it after the last field read. Throws
// CMessageFileError when the file is too short for a field it needs.
//
// The sink's calls, in this order, the lists' only while the block holds
// more: Stamps(first, second); Subject, FromName, FromAddress (each a
// view); ListStart(EHeaderList::Recipients, count, most); for each of its
// entries EntryName(list, view), EntryAddress(list, view), EntryExtra(list,
// long); ExtraWord(word); ListStart(EHeaderList::Second, ...) and its
// entries; last Block(read, length), the bytes of the block read and its
// length. `most` is how many entries the bytes held could hold at most, so
// that a damaged count reserves nothing large.
template <class Sink> void ReadHeaderFields(CMessageFile& file, Sink& sink);

namespace header_fields {

// The header block's length word stands after seven bytes that are not
// examined and the leading block, which is skipped by its length.
inline constexpr std::uint64_t LEADING_BLOCK_LENGTH_OFFSET = 7;

template <class Sink>
void ReadList(const CMessageFile& file, CBlockReader& block, EHeaderList list, unsigned count,
              Sink& sink, const char* what) {
    sink.ListStart(list, count, MostAddressEntries(file));
    for (unsigned i = 0; i < count; ++i) {
        sink.EntryName(list, block.TextView(what));
        sink.EntryAddress(list, block.TextView(what));
        sink.EntryExtra(list, block.Long(what));
    }
}

} // namespace header_fields

template <class Sink> void ReadHeaderFields(CMessageFile& file, Sink& sink) {
    using namespace header_fields;
    file.SeekToBegin(LEADING_BLOCK_LENGTH_OFFSET, "the leading block's length");
    const std::uint16_t leadingLength = file.ReadWord("the leading block's length");
    file.SeekForward(leadingLength, "the leading block");

    std::uint16_t read = 0;
    const std::uint16_t length = file.ReadWord("the header block's length");
    file.Preload(file.Position() + length);
    CBlockReader block(file, read);
    const CStamp first = block.Stamp("the time stamp");
    sink.Stamps(first, block.Stamp("the second stamp"));
    sink.Subject(block.TextView("the subject"));
    sink.FromName(block.TextView("the sender's name"));
    sink.FromAddress(block.TextView("the sender's address"));

    if (IsGroupPresent(read, length)) {
        const std::uint8_t count = block.Byte("the recipient count");
        ReadList(file, block, EHeaderList::Recipients, count, sink, "the recipients");
    }
    if (IsGroupPresent(read, length))
        sink.ExtraWord(block.Word("the header's extra word"));
    if (IsGroupPresent(read, length)) {
        const std::uint16_t count = block.Word("the header's second address count");
        ReadList(file, block, EHeaderList::Second, count, sink, "the header's second address list");
    }
    sink.Block(read, length);
}
