/*
 * Builds one Internet message from a message's header and details. The shown text comes first,
 * because an identifier made for a message without one is drawn from it. The body is encoded
 * before the headers are written, as they name its transfer encoding. Headers, body and envelope
 * line are kept apart in the result.
 */
#include "MailFormatter.h"

#include "MailBody.h"
#include "MailHeaders.h"
#include "MessageBody.h"
#include "MessageIds.h"

namespace {

std::string Recipients(const CMessageHeader& header) {
    std::string to;
    for (const auto& recipient : header.m_recipients) {
        // A folded header goes on in a line that starts with a space, so each further recipient
        // stands on its own line.
        if (!to.empty())
            to += ",\n ";
        to += FormatMailbox(recipient->m_strName, recipient->m_strAddress);
    }
    return to;
}

// What an identifier made for a message without one is drawn from.
std::string Content(const CMessageHeader& header, const std::string& body) {
    std::string content(header.m_stamp.begin(), header.m_stamp.end());
    content += header.m_strFromName + '\n' + header.m_strFromAddress + '\n' + header.m_strSubject;
    for (const auto& recipient : header.m_recipients)
        content += '\n' + recipient->m_strName + '\n' + recipient->m_strAddress;
    return content + '\n' + body;
}

std::string EnvelopeSender(const CMessageHeader& header) {
    const std::string internetAddress = FormatInternetAddress(header.m_strFromAddress);
    const bool usable =
        !internetAddress.empty() && internetAddress.find_first_of(" \t\"") == std::string::npos;
    return usable ? internetAddress : "MAILER-DAEMON";
}

} // namespace

CMailMessage FormatMail(const CMessageHeader& header, const CMessageDetails& details,
                        const std::string& path, const std::string* idLeft) {
    std::string shown = ToLineFeeds(MessageBodyText(details));
    CMailMessage mail;
    // An identifier given by the caller is used as it stands, and no fingerprint is computed.
    if (idLeft != nullptr) {
        mail.idLeft = *idLeft;
    } else {
        const std::string& identifier = details.m_strMessageId;
        // True for an empty identifier as well as for one of spaces only.
        const bool blank = identifier.find_first_not_of(' ') == std::string::npos;
        mail.idLeft =
            MessageIdLeft(identifier, blank ? ContentFingerprint(Content(header, shown)) : 0);
    }
    CMailBody body = EncodeMailBody(std::move(shown));
    std::string& text = mail.headers;
    text += "From: " + FormatMailbox(header.m_strFromName, header.m_strFromAddress) + "\n";
    // A To header without any address would be malformed, so it is left out.
    if (!header.m_recipients.empty())
        text += "To: " + Recipients(header) + "\n";
    text += "Subject: " + EncodeHeaderText(header.m_strSubject) + "\n";
    text += "Date: " + FormatMailDate(header.m_stamp) + "\n";
    text += "Message-ID: " + FormatMessageId(mail.idLeft) + "\n";
    text += "MIME-Version: 1.0\n";
    text += "Content-Type: text/plain; charset=UTF-8\n";
    text += "Content-Transfer-Encoding: " + body.transferEncoding + "\n";
    // The path skips the Windows-1252 conversion that the subject goes through.
    text += "X-Quorvine-Path: " + EncodeUtf8HeaderText(path) + "\n";
    // Ends the headers, so that headers followed directly by body make a complete message.
    text += "\n";
    mail.body = std::move(body.text);
    mail.envelope = "From " + EnvelopeSender(header) + " " + FormatEnvelopeDate(header.m_stamp);
    return mail;
}
