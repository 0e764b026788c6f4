// SPDX-License-Identifier: GPL-3.0-or-later
#include "ImapConnection.h"

#include "CertificateCheck.h"

#include <arpa/inet.h>
#include <cctype>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <libetpan/libetpan.h>
#include <strings.h>

namespace {

using EKind = CImapError::EKind;

// A server's name for the TLS handshake's server name; an address is
// sent none, as the handshake's rules say.
bool IsAddress(const std::string& host) {
    // The buffer has the size of an IPv6 address, the larger of the two kinds, so both calls may
    // write to it. Only whether the text parses matters here; the bytes are dropped.
    unsigned char address[sizeof(in6_addr)];
    return inet_pton(AF_INET, host.c_str(), address) == 1 ||
           inet_pton(AF_INET6, host.c_str(), address) == 1;
}

// Connect hands this to libetpan for both ways of starting TLS, with data pointing to
// m_account.m_strHost, so that string must stay in place until the handshake is over. A name that
// could not be set is no failure here: CheckCertificate still compares the certificate with the
// host.
void NameServer(mailstream_ssl_context* context, void* data) {
    const std::string& host = *static_cast<const std::string*>(data);
    if (!IsAddress(host))
        (void)mailstream_ssl_set_server_name(context, const_cast<char*>(host.c_str()));
}

// Owns a result that libetpan allocated and frees it on each way out of the scope, a throw from
// Fail included. It can't be copied, since two owners would free the same list twice, and a null
// pointer is left alone.
template <typename T, void (*Free)(T*)> struct CFreed {
    T* m_p = nullptr;
    CFreed() = default;
    explicit CFreed(T* p) : m_p(p) {}
    CFreed(const CFreed&) = delete;
    CFreed& operator=(const CFreed&) = delete;
    ~CFreed() {
        if (m_p != nullptr)
            Free(m_p);
    }
};

using CListResult = CFreed<clist, mailimap_list_result_free>;
using CFetchResult = CFreed<clist, mailimap_fetch_list_free>;

std::string Quoted(const std::string& name) {
    return "\"" + name + "\"";
}

// Copies what one fetched item tells into the message. The strings must be copies, as ReadFolder
// frees the whole fetch result when it returns. A missing date or message ID becomes an empty
// string, and items of other types leave the message as it is.
void TakeAttribute(const mailimap_msg_att_item& item, CServerMessage& message) {
    if (item.att_type != MAILIMAP_MSG_ATT_ITEM_STATIC)
        return;
    // att_data is a union, so its members may be read only after the type beside them has been
    // checked, here and in the branches below.
    const mailimap_msg_att_static& attribute = *item.att_data.att_static;
    if (attribute.att_type == MAILIMAP_MSG_ATT_RFC822_SIZE) {
        message.m_nSize = attribute.att_data.att_rfc822_size;
    } else if (attribute.att_type == MAILIMAP_MSG_ATT_ENVELOPE) {
        const mailimap_envelope& envelope = *attribute.att_data.att_env;
        message.m_strDate = envelope.env_date != nullptr ? envelope.env_date : "";
        message.m_strMessageId = envelope.env_message_id != nullptr ? envelope.env_message_id : "";
    }
}

// Breaks seconds since 1970 into UTC fields, whatever the machine's time zone. The fields keep C's
// offsets: 0 gives tm_year 70 and tm_mon 0 for January 1970, which both callers must correct.
std::tm UtcOf(long long seconds) {
    const auto time = static_cast<std::time_t>(seconds);
    std::tm utc{};
    gmtime_r(&time, &utc);
    return utc;
}

// An APPEND's date-time: "dd-Mon-yyyy hh:mm:ss +0000".
std::string InternalDate(const std::tm& utc) {
    // IMAP wants the English month names, so they stand here and don't depend on the locale, as
    // strftime's would.
    static constexpr const char* MONTHS[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                             "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    char text[32];
    // 86400 seconds become "02-Jan-1970 00:00:00 +0000". With a year of four digits that is 26
    // characters and the closing zero, which fit the 32 bytes.
    std::snprintf(text, sizeof text, "%02d-%s-%04d %02d:%02d:%02d +0000", utc.tm_mday,
                  MONTHS[utc.tm_mon], utc.tm_year + 1900, utc.tm_hour, utc.tm_min, utc.tm_sec);
    return text;
}

// A folder's name as a command's argument: a quoted string, or a literal
// sent at once where the name holds what a quoted string cannot.
std::string MailboxArgument(const std::string& name) {
    // The count is in bytes, not characters: a name of "a", a line feed and "b" is announced as
    // {3+}. The plus sign means that the server is not asked first, which only a server with
    // LITERAL+ understands.
    if (name.find_first_of("\r\n") != std::string::npos)
        return "{" + std::to_string(name.size()) + "+}\r\n" + name;
    std::string quoted = "\"";
    // A backslash goes before each quote and backslash, so that neither ends the string early nor
    // changes what follows it.
    for (const char c : name) {
        if (c == '"' || c == '\\')
            quoted += '\\';
        quoted += c;
    }
    return quoted + "\"";
}

} // namespace

// Runs when m_pSession is destroyed, which is after the destructor's body, so LogOut still has a
// session to work with. It also runs when a later step of the constructor throws, although the
// connection's own destructor does not run then.
void CImapConnection::CSessionDeleter::operator()(mailimap* session) const {
    mailimap_free(session);
}

// The order of the steps matters. The certificate is checked before LogIn, so the password goes
// only to a server that passed; the capabilities are asked for after the login, as they may have
// grown; and EnableUtf8 comes last because it relies on them.
CImapConnection::CImapConnection(const CImapAccount& account, const std::string& password)
    : m_account(account) {
    // A server that goes away must end the run with a message, not end the
    // program on a write to its closed socket.
    std::signal(SIGPIPE, SIG_IGN);
    m_pSession.reset(mailimap_new(0, nullptr));
    if (!m_pSession)
        throw CImapError(EKind::Connection, "no memory was left for a connection");
    // Set before Connect, so that the limit also holds for connecting and for the handshake.
    mailimap_set_timeout(m_pSession.get(), static_cast<time_t>(m_account.m_nTimeoutSeconds));
    Connect();
    CheckCertificate();
    LogIn(password);
    LearnCapabilities();
    EnableUtf8();
}

CImapConnection::~CImapConnection() {
    LogOut();
}

// Returns only once the stream is under TLS, whichever way the account asks for, and throws
// otherwise. The certificate has not been judged at that point; that is left to CheckCertificate.
// The host is bound as a non-const reference because its address travels through the callback's
// void pointer.
void CImapConnection::Connect() {
    mailimap* session = m_pSession.get();
    const auto port = static_cast<uint16_t>(m_account.m_nPort);
    std::string& host = m_account.m_strHost;
    const std::string where = host + " port " + std::to_string(m_account.m_nPort);
    if (m_account.m_security == EImapSecurity::Tls) {
        // A steady clock is not moved when the system's time is set, so the measured wait stays
        // true.
        const auto start = std::chrono::steady_clock::now();
        const int code =
            mailimap_ssl_connect_with_callback(session, host.c_str(), port, NameServer, &host);
        // A server may greet with OK or, where it already takes the client as logged in, with
        // PREAUTH. Both mean that the connection stands.
        if (code == MAILIMAP_NO_ERROR_NON_AUTHENTICATED || code == MAILIMAP_NO_ERROR_AUTHENTICATED)
            return;
        // The library tells a handshake that timed out as one that failed;
        // the time it took tells them apart.
        const bool silent = std::chrono::steady_clock::now() - start >=
                            std::chrono::seconds(m_account.m_nTimeoutSeconds);
        // With a timeout of 60 seconds, a TLS error after 60 seconds or more is told as silence
        // and counts as Connection, while one after 2 seconds is a failed handshake and counts as
        // Security.
        if (code == MAILIMAP_ERROR_SSL && silent)
            Fail(MAILIMAP_ERROR_STREAM, "connecting to " + where + " with TLS", EKind::Connection);
        Fail(code, "connecting to " + where + " with TLS",
             code == MAILIMAP_ERROR_SSL ? EKind::Security : EKind::Connection);
    }
    // This stream is still plain. Only the greeting, the question about capabilities and STARTTLS
    // itself may pass over it.
    const int code = mailimap_socket_connect(session, host.c_str(), port);
    if (code != MAILIMAP_NO_ERROR_NON_AUTHENTICATED && code != MAILIMAP_NO_ERROR_AUTHENTICATED)
        Fail(code, "connecting to " + where, EKind::Connection);
    AskWhatItOffers("asking " + where + " what it offers");
    if (!Offers("STARTTLS"))
        throw CImapError(EKind::Security,
                         where + " does not offer STARTTLS, so the connection cannot be made "
                                 "safe; the password and the mail are not sent in the clear");
    // A failure here must throw: returning would let the constructor go on to the login over the
    // plain stream.
    const int started = mailimap_socket_starttls_with_callback(session, NameServer, &host);
    if (started != MAILIMAP_NO_ERROR)
        Fail(started, "starting TLS with " + where, EKind::Security);
}

// Hands the server's chain and the host to CertificateProblem, whose empty answer means that
// nothing is wrong. A stream that gives no chain leads to an empty list, which is still passed on
// to be judged there.
void CImapConnection::CheckCertificate() {
    carray* chain = mailstream_get_certificate_chain(m_pSession->imap_stream);
    std::vector<std::string> certificates;
    if (chain != nullptr) {
        for (unsigned i = 0; i < carray_count(chain); ++i) {
            const auto* der = static_cast<const MMAPString*>(carray_get(chain, i));
            // DER is binary and may hold zero bytes, so the length has to be given; a copy up to
            // the first zero would cut the certificate short.
            certificates.emplace_back(der->str, der->len);
        }
        // Freed before the check, since the copies are all that is needed from here on and the
        // throw below would otherwise leak the chain.
        mailstream_certificate_chain_free(chain);
    }
    const std::string problem =
        CertificateProblem(certificates, m_account.m_strHost, m_account.m_strCaFile);
    if (!problem.empty())
        throw CImapError(EKind::Security,
                         m_account.m_strHost + ": " + problem + "; nothing was sent to it");
}

// A refusal by the server gets the kind Login and the server's own words, so a caller can tell it
// from a connection that broke. Other codes go through Fail.
void CImapConnection::LogIn(const std::string& password) {
    const int code =
        mailimap_login(m_pSession.get(), m_account.m_strUser.c_str(), password.c_str());
    if (code == MAILIMAP_NO_ERROR)
        return;
    if (code == MAILIMAP_ERROR_LOGIN)
        throw CImapError(EKind::Login, m_account.m_strHost + " refused the login of " +
                                           m_account.m_strUser + ServerSays());
    Fail(code, "logging in", EKind::Connection);
}

// The list handed out is freed at once, because Offers asks the session, which keeps what the
// server answered. Each call replaces that knowledge, so it has to be repeated after a step that
// may change it.
void CImapConnection::AskWhatItOffers(const std::string& doing) {
    mailimap_capability_data* capabilities = nullptr;
    const int asked = mailimap_capability(m_pSession.get(), &capabilities);
    if (capabilities != nullptr)
        mailimap_capability_data_free(capabilities);
    if (asked != MAILIMAP_NO_ERROR)
        Fail(asked, doing, EKind::Connection);
}

bool CImapConnection::Offers(const char* capability) const {
    return mailimap_has_extension(m_pSession.get(), const_cast<char*>(capability)) != 0;
}

void CImapConnection::LearnCapabilities() {
    AskWhatItOffers("asking what the server offers");
    // Both are needed: MULTIAPPEND permits several messages in one APPEND, and LITERAL+ permits
    // the literals that AppendAll sends without waiting. With only one of them the flag stays
    // false.
    m_bAppendsMany = Offers("MULTIAPPEND") && Offers("LITERAL+");
}

// Asks for UTF-8 names only where the server offers both the ENABLE command and UTF8=ACCEPT.
// Otherwise it returns with m_bUtf8 still false, and the login stands as it is.
void CImapConnection::EnableUtf8() {
    mailimap* session = m_pSession.get();
    if (!Offers("UTF8=ACCEPT") || mailimap_has_enable(session) == 0)
        return;
    clist* wanted = clist_new();
    mailimap_capability_data* asking = nullptr;
    if (wanted != nullptr) {
        char* name = strdup("UTF8=ACCEPT");
        auto* capability = name != nullptr
                               ? mailimap_capability_new(MAILIMAP_CAPABILITY_NAME, nullptr, name)
                               : nullptr;
        // Ownership moves inward step by step: the capability takes the name, the list takes the
        // capability, and the data takes the list. After a failure, what was not yet handed on is
        // freed by its own function.
        if (capability != nullptr && clist_append(wanted, capability) == 0)
            asking = mailimap_capability_data_new(wanted);
        else if (capability != nullptr)
            mailimap_capability_free(capability);
        else
            free(name);
        if (asking == nullptr)
            clist_free(wanted);
    }
    if (asking == nullptr)
        throw CImapError(EKind::Connection, "no memory was left for a connection");
    mailimap_capability_data* enabled = nullptr;
    const int code = mailimap_enable(session, asking, &enabled);
    mailimap_capability_data_free(asking);
    if (code != MAILIMAP_NO_ERROR) {
        if (enabled != nullptr)
            mailimap_capability_data_free(enabled);
        Fail(code, "asking the server for names in UTF-8", EKind::Connection);
    }
    // Only what the server says it enabled is used; a server that
    // announces more than it does keeps modified UTF-7.
    if (enabled == nullptr)
        return;
    for (clistiter* at = clist_begin(enabled->cap_list); at != nullptr; at = clist_next(at)) {
        const auto* capability = static_cast<const struct mailimap_capability*>(clist_content(at));
        if (capability->cap_type == MAILIMAP_CAPABILITY_NAME &&
            capability->cap_data.cap_name != nullptr &&
            strcasecmp(capability->cap_data.cap_name, "UTF8=ACCEPT") == 0)
            m_bUtf8 = true;
    }
    mailimap_capability_data_free(enabled);
}

// A LIST with two empty arguments asks for the delimiter alone and names no real folder. 0 means
// that the server gave none; CImapFolders then joins with "/".
char CImapConnection::Delimiter() {
    clist* list = nullptr;
    const int code = mailimap_list(m_pSession.get(), "", "", &list);
    // Takes the list before the code is checked, so it is freed even when Fail throws.
    const CListResult freed(list);
    if (code != MAILIMAP_NO_ERROR)
        Fail(code, "asking for the folders' delimiter", EKind::Folder);
    if (list == nullptr || clist_begin(list) == nullptr)
        return 0;
    return static_cast<const mailimap_mailbox_list*>(clist_content(clist_begin(list)))
        ->mb_delimiter;
}

// The name goes out as a LIST pattern, in which "%" and "*" match other names. That is one reason
// why CabinetLevel in ImapFolders.cpp replaces them in cabinet names.
bool CImapConnection::Lists(const std::string& name) {
    clist* list = nullptr;
    const int code = mailimap_list(m_pSession.get(), "", name.c_str(), &list);
    const CListResult freed(list);
    if (code != MAILIMAP_NO_ERROR)
        Fail(code, "looking for the folder " + Quoted(name), EKind::Folder);
    return list != nullptr && clist_begin(list) != nullptr;
}

// Looks first, creates only what is missing, and looks again after a refusal, so a folder that
// exists in the end counts as success whoever made it.
void CImapConnection::EnsureFolder(const std::string& name) {
    if (Lists(name))
        return;
    const int made = mailimap_create(m_pSession.get(), name.c_str());
    if (made == MAILIMAP_NO_ERROR)
        return;
    // Only a refused CREATE is worth a second look. Other codes, such as a lost stream, end the
    // step here.
    if (made != MAILIMAP_ERROR_CREATE)
        Fail(made, "making the folder " + Quoted(name), EKind::Folder);
    // Another session may have made it since it was looked for: another
    // client of the account's, or one of the upload's own connections that
    // this one's view of the folders had not caught up with.
    const std::string says = ServerSays();
    // The refusal was copied just above because this new question overwrites the session's last
    // response, and the message below must quote the answer to CREATE.
    if (Lists(name))
        return;
    throw CImapError(EKind::Folder, "making the folder " + Quoted(name) +
                                        ": the server answered with an error" + says);
}

// Opens the folder with EXAMINE, which is read-only, and fetches the envelope and size of each
// message in one command. The bodies are not fetched.
std::vector<CServerMessage> CImapConnection::ReadFolder(const std::string& name) {
    mailimap* session = m_pSession.get();
    const int examined = mailimap_examine(session, name.c_str());
    if (examined != MAILIMAP_NO_ERROR)
        Fail(examined, "opening the folder " + Quoted(name), EKind::Folder);
    m_strSelected = name;
    std::vector<CServerMessage> messages;
    // An empty folder has no message 1 for the range below to begin with, so it is answered
    // without a fetch.
    if (session->imap_selection_info == nullptr || session->imap_selection_info->sel_exists == 0)
        return messages;
    // In libetpan 0 as the end of a range stands for "*", so this is 1:*, from the first message
    // to the last.
    mailimap_set* set = mailimap_set_new_interval(1, 0);
    mailimap_fetch_type* type = mailimap_fetch_type_new_fetch_att_list_empty();
    (void)mailimap_fetch_type_new_fetch_att_list_add(type, mailimap_fetch_att_new_envelope());
    (void)mailimap_fetch_type_new_fetch_att_list_add(type, mailimap_fetch_att_new_rfc822_size());
    clist* result = nullptr;
    const int code = mailimap_fetch(session, set, type, &result);
    // The request's parts are freed before the code is checked, as Fail does not return.
    mailimap_fetch_type_free(type);
    mailimap_set_free(set);
    const CFetchResult freed(result);
    if (code != MAILIMAP_NO_ERROR)
        Fail(code, "reading what the folder " + Quoted(name) + " holds", EKind::Folder);
    for (clistiter* at = clist_begin(result); at != nullptr; at = clist_next(at)) {
        const auto* message = static_cast<const mailimap_msg_att*>(clist_content(at));
        CServerMessage read;
        for (clistiter* item = clist_begin(message->att_list); item != nullptr;
             item = clist_next(item))
            TakeAttribute(*static_cast<const mailimap_msg_att_item*>(clist_content(item)), read);
        messages.push_back(std::move(read));
    }
    return messages;
}

// Adds one message, marked as seen, with the given time as its internal date. This works without
// MULTIAPPEND, at the price of waiting for the server's answer to each message.
void CImapConnection::Append(const std::string& name, const std::string& bytes, long long seconds) {
    const std::tm utc = UtcOf(seconds);
    mailimap_flag_list* flags = mailimap_flag_list_new_empty();
    (void)mailimap_flag_list_add(flags, mailimap_flag_new_seen());
    // Here months count from 1 and years are written in full, so tm_mon and tm_year are corrected.
    // The last 0 is the zone's offset, as the time is UTC.
    mailimap_date_time* date = mailimap_date_time_new(
        utc.tm_mday, utc.tm_mon + 1, utc.tm_year + 1900, utc.tm_hour, utc.tm_min, utc.tm_sec, 0);
    const int code =
        mailimap_append(m_pSession.get(), name.c_str(), flags, date, bytes.data(), bytes.size());
    mailimap_date_time_free(date);
    mailimap_flag_list_free(flags);
    if (code == MAILIMAP_NO_ERROR)
        return;
    // Only a refused APPEND goes on to be examined below; after other errors nothing is known
    // about the message itself.
    if (code != MAILIMAP_ERROR_APPEND)
        Fail(code, "adding a message to " + Quoted(name), EKind::Connection);
    const std::string says = ServerSays();
    // A full account refuses every message after this one too.
    std::string folded = says;
    // The search must not depend on case, as servers word this differently. The cast to unsigned
    // char is needed because tolower is undefined for negative values, which bytes above 0x7F may
    // be.
    for (char& c : folded)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // An answer with "[OVERQUOTA]" in it gives Stop, so the caller can end the run; one without
    // the word gives Message, which concerns this message alone.
    const bool full = folded.find("quota") != std::string::npos;
    throw CImapError(full ? EKind::Stop : EKind::Message, "the server refused the message" + says);
}

// A write that took fewer bytes than given counts as failed, since the rest of the command would
// then no longer fit what the server expects.
bool CImapConnection::Send(std::string_view bytes) {
    return mailstream_write(m_pSession->imap_stream, bytes.data(), bytes.size()) ==
           static_cast<ssize_t>(bytes.size());
}

// The command is written as libetpan writes an APPEND, but with every
// message of the batch and each literal sent at once ({N+}); libetpan then
// reads and parses the server's answer.
void CImapConnection::AppendAll(const std::string& name, const std::vector<CNewMessage>& messages) {
    // An APPEND without a message is no valid command. Callers must also have seen AppendsMany
    // answer true, which is not checked here.
    if (messages.empty())
        return;
    mailimap* session = m_pSession.get();
    mailstream* stream = session->imap_stream;
    const std::string doing = "adding messages to " + Quoted(name);
    // Each write happens only if those before it succeeded; sent carries that through the loop, so
    // nothing follows a broken write.
    bool sent = mailimap_send_current_tag(session) == MAILIMAP_NO_ERROR && Send("APPEND ") &&
                Send(MailboxArgument(name));
    for (auto message = messages.begin(); sent && message != messages.end(); ++message) {
        const std::string& text = message->m_strText;
        // The announced size must be that of the text as sent, with its line ends as CR LF: "a", a
        // line feed and "b" are 3 bytes here but 4 on the wire. With a wrong count the server
        // would take mail for commands, or wait for more.
        const std::size_t size = mailstream_get_data_crlf_size(text.data(), text.size());
        sent = Send(" (\\Seen) \"" + InternalDate(UtcOf(message->m_nSeconds)) + "\" {" +
                    std::to_string(size) + "+}\r\n") &&
               mailstream_send_data_crlf(stream, text.data(), text.size(), 0, nullptr) == 0;
    }
    // The empty line ends the command, and the flush must come before the read, or both sides
    // would wait until the timeout. The line read here is what mailimap_parse_response starts
    // from.
    if (!sent || !Send("\r\n") || mailstream_flush(stream) == -1 ||
        mailimap_read_line(session) == nullptr)
        Fail(MAILIMAP_ERROR_STREAM, doing, EKind::Connection);
    mailimap_response* response = nullptr;
    const int code = mailimap_parse_response(session, &response);
    if (code != MAILIMAP_NO_ERROR)
        Fail(code, doing, EKind::Connection);
    // Copied out before the response is freed. One tagged answer covers the whole batch, so a
    // refusal doesn't tell which message caused it.
    const int state = response->rsp_resp_done->rsp_data.rsp_tagged->rsp_cond_state->rsp_type;
    mailimap_response_free(response);
    if (state != MAILIMAP_RESP_COND_STATE_OK)
        throw CImapError(EKind::Message, "the server refused the messages" + ServerSays());
}

// Acts once at most. Fail sets the same flag after a broken stream, so the destructor does not
// wait for a goodbye that can't arrive.
void CImapConnection::LogOut() noexcept {
    if (m_bLoggedOut || !m_pSession)
        return;
    m_bLoggedOut = true;
    if (m_pSession->imap_stream != nullptr)
        (void)mailimap_logout(m_pSession.get());
}

// The text begins with its own colon, as in : "Mailbox full", and is empty when the server said
// nothing, so callers append it without a test.
std::string CImapConnection::ServerSays() const {
    const char* response = m_pSession->imap_response;
    if (response == nullptr || *response == '\0')
        return {};
    return ": \"" + std::string(response) + "\"";
}

// Turns a libetpan code into a thrown CImapError. The caller's kind is only a proposal: a lost
// stream or a refused connection becomes Connection even when Lists proposed Folder. A TLS error
// and the default case keep the proposed kind.
void CImapConnection::Fail(int code, const std::string& doing, EKind kind) {
    std::string what;
    switch (code) {
    case MAILIMAP_ERROR_STREAM:
        what = "the connection was lost or the server fell silent for " +
               std::to_string(m_account.m_nTimeoutSeconds) + " seconds";
        kind = EKind::Connection;
        break;
    case MAILIMAP_ERROR_CONNECTION_REFUSED:
        what = "the server could not be reached";
        kind = EKind::Connection;
        break;
    case MAILIMAP_ERROR_SSL:
        what = "the TLS handshake failed";
        break;
    default:
        what = "the server answered with an error" + ServerSays();
        break;
    }
    // The stream is no good after a failure of its own.
    if (kind == EKind::Connection || kind == EKind::Security)
        m_bLoggedOut = true;
    throw CImapError(kind, doing + ": " + what);
}
