#pragma once

#include <string>
#include <unordered_set>

// The Message-ID of each exported message, unique within one run and the
// same in every run over the same store: the file's identifier where it has
// one, else one made from the message's own texts.
class CMessageIds {
public:
    // identifier: the message file's, Windows-1252, maybe empty. content:
    // the texts of the message, for an identifier made when it has none.
    [[nodiscard]] std::string Make(const std::string& identifier, const std::string& content);

private:
    std::unordered_set<std::string> m_used;
};
