/*
 * Makes Message-IDs in three steps. MessageIdLeft forms the left part from the message's
 * identifier or, when that is blank, from a fingerprint; Claim makes it unique; FormatMessageId
 * puts the domain and brackets around it. Only Claim keeps state, so the numbers it adds depend on
 * the order in which messages claim.
 */
#include "MessageIds.h"

#include <cstdint>
#include <cstdio>
#include <string_view>

namespace {

constexpr const char* kDomain = "quorvine.invalid";

// "%" is left out on purpose, as LeftPart begins its escapes with it: a "%" in an identifier
// becomes "%25" and cannot be mistaken for an escape.
bool IsAtomText(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
           std::string_view("!#$&'*+-/=?^_`{|}~").find(c) != std::string_view::npos;
}

// The identifier as the left part of a Message-ID: characters that may not
// stand there, and dots that would start, end or double, as %XX.
std::string LeftPart(const std::string& identifier) {
    std::string out;
    for (std::size_t i = 0; i < identifier.size(); ++i) {
        const char c = identifier[i];
        // Looks at the identifier, not at the output: "a..b" becomes "a.%2Eb", and ".a" becomes
        // "%2Ea".
        const bool dotAllowed =
            c == '.' && i > 0 && i + 1 < identifier.size() && identifier[i - 1] != '.';
        if (IsAtomText(c) || dotAllowed) {
            out += c;
        } else {
            char escape[4];
            // Without the cast a negative char would print as a long run of hex digits and be cut
            // off.
            std::snprintf(escape, sizeof escape, "%%%02X", static_cast<unsigned char>(c));
            out += escape;
        }
    }
    return out;
}

} // namespace

// FNV-1a over the bytes, wrapping modulo 2^64. Another start value or factor would change the
// identifiers of messages that have none of their own.
std::uint64_t ContentFingerprint(std::string_view text) {
    std::uint64_t hash = 14695981039346656037ULL;
    for (const char c : text) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ULL;
    }
    return hash;
}

std::string MessageIdLeft(const std::string& identifier, std::uint64_t fingerprint) {
    if (identifier.find_first_not_of(' ') != std::string::npos)
        return LeftPart(identifier);
    char made[32];
    std::snprintf(made, sizeof made, "quorvine.%016llx",
                  static_cast<unsigned long long>(fingerprint));
    return made;
}

std::string FormatMessageId(const std::string& left) {
    return "<" + left + "@" + kDomain + ">";
}

std::string CMessageIds::Claim(const std::string& left) {
    std::string id = left;
    // A third "a" finds "a" and "a.2" taken and gets "a.3"; a message whose own left part is "a.2"
    // counts as taken too.
    for (int repeat = 2; m_used.contains(id); ++repeat)
        id = left + "." + std::to_string(repeat);
    m_used.insert(id);
    return id;
}
