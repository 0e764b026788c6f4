// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>

// Turns the stored text of a message into the lines the body control shows.
//
// The message files mark a line break with an at sign, a lower-case b and a
// line break ("@b" LF or "@b" CR LF). Each marker becomes CR LF; so does each
// LF that directly follows a marker ending in LF, and each CR (with the byte
// after it) that directly follows a marker ending in CR. The byte after such a
// run is copied as it is, unexamined, even when a marker starts there. Every
// other byte is copied unchanged; the text stays Windows-1252.
//
// `content` must hold at least `length` bytes; none beyond them is read. The
// result holds the whole converted text, however many line breaks it gains.
[[nodiscard]] std::string ConvertMessageText(const char* content, std::size_t length);

// The same conversion of a text given in pieces, one after another, as it
// is read: the pieces' results put together are ConvertMessageText's of the
// whole text, wherever the pieces end.
class CMessageTextConverter {
public:
    // Appends the next piece's conversion to out; the start of a marker at
    // its end waits for the next piece.
    void Convert(const char* content, std::size_t length, std::string& out);
    // After the last piece: appends what a marker's start at the end of the
    // text stands for.
    void Finish(std::string& out);

private:
    // Where the text stands between two bytes: plain text, after an at
    // sign, after "@b", in the run of LFs after a marker, before the byte
    // after a CR that is dropped, in the run of CRs after a marker.
    enum class EState { Plain, At, AtB, LfRun, CrSkip, CrRun };
    EState m_state = EState::Plain;
};
