// SPDX-License-Identifier: GPL-3.0-or-later
#include "MailFormatter.h"

#include "MailBody.h"
#include "MailHeaders.h"
#include "MessageBody.h"
#include "MessageIds.h"
#include "Utf8Text.h"
#include "Win1252.h"

namespace {

// Builds one message in Internet format from its header, details and path. FormatMail does it for
// a text held whole: it converts the text, settles the Message-ID, encodes the body and lets
// FormatMailHead write the headers and the envelope line. For a body written in pieces,
// IdentifierIsBlank, HeadFingerprint and FormatMailHead serve on their own, so both ways share the
// same headers and the same fingerprint. Nothing is kept between calls.
std::string FromField(const CMessageHeader& header) {
    CHeaderFolder field("From");
    AddMailbox(field, header.m_strFromName, header.m_strFromAddress);
    return field.Text();
}

// Every recipient, each on a line of its own.
std::string ToField(const CMessageHeader& header) {
    CHeaderFolder field("To");
    const auto& recipients = header.m_recipients;
    for (std::size_t i = 0; i < recipients.size(); ++i) {
        field.Break();
        // The comma is passed as the suffix of its mailbox, so that it stays with it; the last
        // recipient gets none.
        AddMailbox(field, recipients[i]->m_strName, recipients[i]->m_strAddress,
                   i + 1 < recipients.size() ? "," : "");
    }
    return field.Text();
}

// What an identifier made for a message without one is drawn from, before
// the text.
std::string ContentHead(const CMessageHeader& header) {
    // The bytes go in as the header holds them, before any conversion, with line feeds between the
    // fields so that "ab" and "c" differ from "a" and "bc". A change to their order or separators
    // changes every identifier made from them.
    std::string content(header.m_stamp.begin(), header.m_stamp.end());
    content += header.m_strFromName + '\n' + header.m_strFromAddress + '\n' + header.m_strSubject;
    for (const auto& recipient : header.m_recipients)
        content += '\n' + recipient->m_strName + '\n' + recipient->m_strAddress;
    return content + '\n';
}

std::string EnvelopeSender(const CMessageHeader& header) {
    const std::string address = FormatInternetAddress(header.m_strFromAddress).m_strAddrSpec;
    // The envelope line is split at blanks, so an address with a quoted local part, which may hold
    // some, cannot stand in it. Such a sender, or none, gives "From MAILER-DAEMON " and the date.
    const bool usable = !address.empty() && address.find_first_of(" \"") == std::string::npos;
    return usable ? address : "MAILER-DAEMON";
}

} // namespace

std::uint64_t HeadFingerprint(const CMessageHeader& header) {
    return ContentFingerprint(ContentHead(header));
}

bool IdentifierIsBlank(const CMessageDetails& details) {
    // True for an empty identifier as well as for one of spaces alone, since the search finds
    // nothing in either.
    return details.m_strMessageId.find_first_not_of(' ') == std::string::npos;
}

CMailMessage FormatMail(const CMessageHeader& header, const CMessageDetails& details,
                        const std::string& path, const std::string* messageId) {
    std::string shown = ToLineFeeds(MessageBodyText(details));
    // The identifier is settled while shown is still whole, as EncodeMailBody takes the text over
    // below. The fingerprint covers the text before any quoted-printable, as SurveyMailBody's
    // does, and is worked out only when the message has no identifier of its own; otherwise 0 is
    // passed.
    std::string id;
    if (messageId != nullptr)
        id = *messageId;
    else
        id = MessageIdOf(
            details.m_strMessageId,
            IdentifierIsBlank(details) ? ContentFingerprint(shown, HeadFingerprint(header)) : 0);
    CMailBody body = EncodeMailBody(std::move(shown));
    CMailMessage mail = FormatMailHead(header, path, id, body.m_strTransferEncoding);
    mail.m_strBody = std::move(body.m_strText);
    return mail;
}

CMailMessage FormatMailHead(const CMessageHeader& header, const std::string& path,
                            const std::string& messageId, const std::string& transferEncoding) {
    CMailMessage mail;
    mail.m_strMessageId = messageId;
    std::string& text = mail.m_strHeaders;
    text += FromField(header);
    // Without recipients the field is left out, as it would have no mailbox to hold.
    if (!header.m_recipients.empty())
        text += ToField(header);
    text += TextHeader("Subject", Win1252ToUtf8(header.m_strSubject));
    text += "Date: " + FormatMailDate(header.m_stamp) + "\n";
    text += "Message-ID: " + mail.m_strMessageId + "\n";
    text += "MIME-Version: 1.0\n";
    text += "Content-Type: text/plain; charset=UTF-8\n";
    text += "Content-Transfer-Encoding: " + transferEncoding + "\n";
    // The path is the file system's bytes: written as the exporter names it
    // everywhere, with what is no printable UTF-8 escaped.
    text += TextHeader("X-Quorvine-Path", VisibleText(path));
    // The empty line ends the headers. It belongs to them, so that a body can be appended
    // directly, even one that comes in pieces.
    text += "\n";
    mail.m_strEnvelope =
        "From " + EnvelopeSender(header) + " " + FormatEnvelopeDate(header.m_stamp);
    return mail;
}
