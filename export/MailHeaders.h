// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "HeaderFolder.h"
#include "MessageStamp.h"

#include <string>
#include <string_view>

// Pieces of the headers of an exported message (Internet message format).
// Texts come in as Windows-1252, as the message files hold them, or as UTF-8;
// what comes out is ASCII: no byte of a message file reaches a header
// unless it is printable ASCII where it stands, and every line stays within
// 78 characters except where one token (an address, a Message-ID) is
// longer, never beyond 998.

// A whole unstructured field ("Subject: ...") for UTF-8 text: as it is,
// folded at its blanks, when it is printable ASCII that fits the lines
// (and does not start with a blank, which a reader drops), else encoded
// words. Control characters are kept: encoded words carry them exactly.
[[nodiscard]] std::string TextHeader(std::string_view name, const std::string& utf8);

// The address of a message file as an Internet address.
struct CInternetAddress {
    std::string m_strAddrSpec; // empty when the file gives none
    // The file's text is no address that can be written (it holds control
    // characters, line breaks, bytes outside ASCII, quotes or backslashes,
    // or is too long): m_strAddrSpec is a stand-in that says so,
    // stand-in.HASH@quorvine.invalid, and the text goes into the display
    // name.
    bool m_bStandIn = false;
};

// "INTERNET:" taken off; a CompuServe number "70000,101" becomes
// 70000.101@compuserve.com; an address (dot atoms on both sides of one at
// sign) is kept; other printable text becomes a quoted local part there.
[[nodiscard]] CInternetAddress FormatInternetAddress(const std::string& win1252);

// Name and address (Windows-1252) as one mailbox of the field: "Name
// <addr>", "<addr>" without a name, and a group of nobody, "Name:;",
// without an address. The display name is a plain phrase, a quoted string
// or encoded words, with control characters as visible escapes (no display
// name can hold them); a stand-in address's display name is "Name, TEXT",
// TEXT being the file's address. suffix (",") follows the mailbox.
void AddMailbox(CHeaderFolder& field, const std::string& name, const std::string& address,
                std::string_view suffix = {});

// The stamp's date and time. Their zone is unknown, so it is given as -0000:
// "Tue, 15 Aug 1995 14:30:00 -0000". Numbers out of range are brought to
// the nearest valid ones.
[[nodiscard]] std::string FormatMailDate(const CStamp& stamp);

// The same for an mbox "From " line: "Tue Aug 15 14:30:00 1995".
[[nodiscard]] std::string FormatEnvelopeDate(const CStamp& stamp);

// The stamp as seconds since 1970 (read as universal time).
[[nodiscard]] long long StampSeconds(const CStamp& stamp);
