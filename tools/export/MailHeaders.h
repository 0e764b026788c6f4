#pragma once

#include "MessageStamp.h"

#include <string>

// Pieces of the headers of an exported message (Internet message format).
// Texts come in as Windows-1252, as the message files hold them; what comes
// out is ASCII, with words outside it encoded (UTF-8, base64 encoded words).

// Free text such as a subject: as it is when it is printable ASCII, else
// encoded words, folded onto further lines that begin with a blank.
[[nodiscard]] std::string EncodeHeaderText(const std::string& win1252);
// The same for text that is UTF-8 already (a path).
[[nodiscard]] std::string EncodeUtf8HeaderText(const std::string& utf8);

// A display name: a plain phrase, a quoted string, or encoded words.
[[nodiscard]] std::string FormatPhrase(const std::string& win1252);

// The address of a message file as an Internet address: "INTERNET:" taken
// off, a CompuServe number "70000,101" becomes 70000.101@compuserve.com, any
// other text without an at sign becomes a quoted local part there. Empty
// when the file gives none.
[[nodiscard]] std::string FormatInternetAddress(const std::string& win1252);

// Name and address as one mailbox: "Name <addr>", "<addr>" without a name,
// and a group of nobody, "Name:;", without an address.
[[nodiscard]] std::string FormatMailbox(const std::string& name, const std::string& address);

// The stamp's date and time. Their zone is unknown, so it is given as -0000:
// "Tue, 15 Aug 1995 14:30:00 -0000". Numbers out of range are brought to
// the nearest valid ones.
[[nodiscard]] std::string FormatMailDate(const CStamp& stamp);

// The same for an mbox "From " line: "Tue Aug 15 14:30:00 1995".
[[nodiscard]] std::string FormatEnvelopeDate(const CStamp& stamp);

// The stamp as seconds since 1970 (read as universal time).
[[nodiscard]] long long StampSeconds(const CStamp& stamp);
