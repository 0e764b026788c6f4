// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>

// The Message-IDs of the exported messages, unique within one run and the
// same in every run over the same store: the file's identifier as it stands
// where it is a msg-id already, else wrapped into one, else one made from
// the message's own texts.

// A fingerprint of the message's texts, for an identifier made when the
// message has none; given the fingerprint of the texts before it, that of
// them and the text together, so that a long text is taken in pieces.
inline constexpr std::uint64_t FINGERPRINT_START = 14695981039346656037ULL;
[[nodiscard]] std::uint64_t ContentFingerprint(std::string_view text,
                                               std::uint64_t before = FINGERPRINT_START);

// The part before the "@" that the message itself gives: its identifier
// (Windows-1252) with what may not stand there written as %XX, or
// "quorvine." and the fingerprint when the identifier is blank.
[[nodiscard]] std::string MessageIdLeft(const std::string& identifier, std::uint64_t fingerprint);

// "<left@quorvine.invalid>".
[[nodiscard]] std::string FormatMessageId(const std::string& left);

// Whether the text is a msg-id of Internet mail as it stands: "<", a
// dot-atom, "@", a dot-atom or a bracketed domain literal, ">", with no
// blanks, controls or bytes past ASCII anywhere.
[[nodiscard]] bool IsMessageId(const std::string& text);

// The Message-ID a message gives itself: its identifier when that is a
// msg-id (IsMessageId), else FormatMessageId(MessageIdLeft(...)).
[[nodiscard]] std::string MessageIdOf(const std::string& identifier, std::uint64_t fingerprint);

class CMessageIds {
public:
    // id itself when no message of the run had it yet, else numbered ".2",
    // ".3" and so on: before the "@" of a whole Message-ID, at the end of
    // a left part. Claimed for this message either way.
    [[nodiscard]] std::string Claim(const std::string& id);

private:
    std::unordered_set<std::string> m_used;
};
