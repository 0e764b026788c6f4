// SPDX-License-Identifier: GPL-3.0-or-later
#include "MessageIds.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string_view>

namespace {

constexpr const char* DOMAIN = "quorvine.invalid";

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
        const bool dotAllowed =
            c == '.' && i > 0 && i + 1 < identifier.size() && identifier[i - 1] != '.';
        if (IsAtomText(c) || dotAllowed) {
            out += c;
        } else {
            char escape[4];
            std::snprintf(escape, sizeof escape, "%%%02X", static_cast<unsigned char>(c));
            out += escape;
        }
    }
    return out;
}

// A dot-atom-text: atext runs joined by single dots. "%" is atext too, though
// a left part made here keeps it for its escapes.
bool IsDotAtom(std::string_view text) {
    if (text.empty() || text.front() == '.' || text.back() == '.' ||
        text.find("..") != std::string_view::npos)
        return false;
    for (const char c : text) {
        if (!IsAtomText(c) && c != '.' && c != '%')
            return false;
    }
    return true;
}

// "[" dtext "]": printable ASCII but the brackets and the backslash.
bool IsDomainLiteral(std::string_view text) {
    if (text.size() < 2 || text.front() != '[' || text.back() != ']')
        return false;
    for (const char c : text.substr(1, text.size() - 2)) {
        if (c < '!' || c > '~' || c == '[' || c == ']' || c == '\\')
            return false;
    }
    return true;
}

} // namespace

std::uint64_t ContentFingerprint(std::string_view text, std::uint64_t before) {
    std::uint64_t hash = before;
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
    return "<" + left + "@" + DOMAIN + ">";
}

bool IsMessageId(const std::string& text) {
    if (text.size() < 5 || text.front() != '<' || text.back() != '>')
        return false;
    const std::string_view inner = std::string_view(text).substr(1, text.size() - 2);
    const std::size_t at = inner.find('@');
    if (at == std::string_view::npos)
        return false;
    const std::string_view right = inner.substr(at + 1);
    return IsDotAtom(inner.substr(0, at)) && (IsDotAtom(right) || IsDomainLiteral(right));
}

std::string MessageIdOf(const std::string& identifier, std::uint64_t fingerprint) {
    if (IsMessageId(identifier))
        return identifier;
    return FormatMessageId(MessageIdLeft(identifier, fingerprint));
}

std::string CMessageIds::Claim(const std::string& id) {
    // The left part of a msg-id holds no "@": the first one ends it.
    const std::size_t at = std::min(id.find('@'), id.size());
    std::string claimed = id;
    for (int repeat = 2; m_used.contains(claimed); ++repeat)
        claimed = id.substr(0, at) + "." + std::to_string(repeat) + id.substr(at);
    m_used.insert(claimed);
    return claimed;
}
