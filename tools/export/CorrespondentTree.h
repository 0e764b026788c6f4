#pragma once

#include "MessageEntry.h"

#include <cstdint>
#include <string>
#include <vector>

// One line of the browser's tree with every line opened.
struct CTreeLine {
    int depth = 0;        // 0 correspondent, 1 group, 2 message
    std::uint16_t kind{}; // LINE_CORRESPONDENT, LINE_FROM, LINE_SENT_TO or LINE_MESSAGE
    std::string text;     // as the browser shows it, Windows-1252
    const CMessageEntry* entry = nullptr; // the message of a message line
};

// The lines the browser would show for these entries if the user opened
// every correspondent and every group, top to bottom: the correspondents in
// the browser's order, under each "Mail from NAME:" above "Mail sent to
// NAME:" where there is such mail, under each group its messages newest
// first. Built from the same entry index, fill, sort and line texts as the
// browser's list.
[[nodiscard]] std::vector<CTreeLine> BuildOpenTree(const CEntryList& entries);
