#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>

// The Message-IDs of the exported messages, unique within one run and the
// same in every run over the same store: the file's identifier where it has
// one, else one made from the message's own texts.

// A fingerprint of the message's texts, for an identifier made when the
// message has none.
[[nodiscard]] std::uint64_t ContentFingerprint(std::string_view text);

// The part before the "@" that the message itself gives: its identifier
// (Windows-1252) with what may not stand there written as %XX, or
// "quorvine." and the fingerprint when the identifier is blank.
[[nodiscard]] std::string MessageIdLeft(const std::string& identifier, std::uint64_t fingerprint);

// "<left@quorvine.invalid>".
[[nodiscard]] std::string FormatMessageId(const std::string& left);

class CMessageIds {
public:
    // left itself when no message of the run had it yet, else left numbered
    // ".2", ".3" and so on; claimed for this message either way.
    [[nodiscard]] std::string Claim(const std::string& left);

private:
    std::unordered_set<std::string> m_used;
};
