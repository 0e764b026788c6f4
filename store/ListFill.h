#pragma once

#include "MessageEntry.h"
#include "Pump.h"

#include <cstdint>
#include <string>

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
// recipient of some entry), in name collation order.
void FillMessageList(const CEntryList& entries, ILineSink& list, IPump& pump);
