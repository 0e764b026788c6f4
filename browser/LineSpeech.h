// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

class CListLine;

// What one line of the browser's list is to assistive technology: a tree
// item with a name that reads as a sentence, its level in the tree
// (a correspondent 1, a group 2, a message 3), its place in its set of
// siblings from 1 and the size of that set, and its states. The list draws
// terse texts ("Mail from Ann:", "08/15/95 Minutes"); a screen reader hears
// "Mail from Ann, 12 messages" and "August 15, 1995, Minutes".
struct CLineSpeech {
    std::string m_strName;        // UTF-8
    std::string m_strDescription; // UTF-8: level and place, for readers that get no attributes
    int m_nLevel = 1;
    std::size_t m_nPosition = 1;
    std::size_t m_nSetSize = 1;
    bool m_bExpandable = false; // a correspondent or group line
    bool m_bExpanded = false;   // an expandable line whose lines follow it
    bool m_bCheckable = false;  // a message line
    bool m_bChecked = false;    // a marked message line
};

// What line says. lastLine is the list's last line: its top-level line is
// the last correspondent, whose place tells the size of the set every
// correspondent line stands in without a walk of the list. The other lines
// find their set from their parent.
[[nodiscard]] CLineSpeech LineSpeech(const CListLine& line, const CListLine& lastLine);
