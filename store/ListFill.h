#pragma once

#include "MessageEntry.h"
#include "Pump.h"

#include <cstdint>
#include <string>
#include <vector>

// Where the list fill puts its lines; the browser's list implements it.
class ILineSink {
public:
    virtual ~ILineSink() = default;
    // A new top-level line: text (Windows-1252), icon bitmap id, whether it
    // can be opened, and its line kind.
    virtual void InsertTopLevelLine(const std::string& text, std::uint16_t iconId, bool isFolder,
                                    std::uint16_t kind) = 0;
};

// FillMessageList: one top-level line per correspondent (the sender or first
// recipient of some entry), in name collation order. Names are the same only
// byte for byte, so names differing in case give two lines. The caller
// empties the list first. The pump runs at every tenth entry; an empty entry
// list runs it not at all.
void FillMessageList(const CEntryList& entries, ILineSink& list, IPump& pump);

// The same from the correspondents' names when the caller has them already:
// names must be distinct and in the order the entries first give them (the
// sender before the first recipient), which the sort keeps between names
// that collate alike.
void FillCorrespondentLines(std::vector<std::string> names, ILineSink& list, IPump& pump);
