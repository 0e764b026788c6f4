// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "EntryStore.h"
#include "GlyphRow.h"
#include "LineKinds.h"
#include "LineListObserver.h"
#include "ListLine.h"
#include "MessageEntry.h"
#include "MessageList.h"
#include "TestPumps.h"

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

// Helpers for the browser's list tests: derived bitmap rows that print by
// name, lines put into a list the way the browser puts them and an observer
// that writes down what the list tells it. The entries and pumps they use
// come from the test support library.

// A line's bitmap row (LineGlyphs.h), compared as ids and printed by bitmap
// name.
struct CRow {
    std::vector<std::uint16_t> ids;

    CRow() = default;
    CRow(std::initializer_list<std::uint16_t> list) : ids(list) {}
    explicit CRow(const CGlyphRow& row) : ids(row.begin(), row.end()) {}

    friend bool operator==(const CRow&, const CRow&) = default;
};
void PrintTo(const CRow& row, std::ostream* out);

[[nodiscard]] CRow RowAt(const CMessageList& list, int index);
[[nodiscard]] std::string TextAt(const CMessageList& list, int index);
// The index of the line's parent, -1 for a top-level line.
[[nodiscard]] int ParentAt(const CMessageList& list, int index);
// Every line's text, top to bottom.
[[nodiscard]] std::vector<std::string> Texts(const CMessageList& list);
// The first line with this text; throws when there is none.
[[nodiscard]] CListLine& LineNamed(CMessageList& list, const std::string& text);

[[nodiscard]] std::unique_ptr<CListLine> NewLine(ELineKind kind, CMessageEntry* entry = nullptr);

// One line put in: under parent as its first line, or at the end of the top
// level (parent null). False when parent is no folder line.
bool InsertOne(CMessageList& list, CNewLine line, CListLine* parent);
// Removes the line at index alone; true when it was the last line left
// below its parent, which then stands without one.
bool RemoveLine(CMessageList& list, int index);

// A correspondent line at the end of the list, as the list fill adds it.
CListLine& AddCorrespondent(CMessageList& list, const std::string& name);
// A group line (LINE_FROM or LINE_SENT_TO) under a correspondent, as the
// opening of a correspondent inserts it.
CListLine& AddGroup(CMessageList& list, CListLine& correspondent, ELineKind kind);
// A message line under a group, as the opening of a group inserts it.
CListLine& AddMessage(CMessageList& list, CListLine& group, const std::string& text,
                      CMessageEntry* entry = nullptr);

// The worked example of the list control: Ann expanded into both groups (the
// "Mail sent to" line inserted first), her "Mail from " group expanded with
// two messages (the first inserted first), then Bob.
struct CWorkedExample {
    explicit CWorkedExample(CMessageList& list);

    CListLine* ann;
    CListLine* sentTo;
    CListLine* from;
    CListLine* first;
    CListLine* second;
    CListLine* bob;
};

// Writes down, one text per call, what the list tells its observer.
class CRecordingObserver final : public ILineListObserver {
public:
    std::vector<std::string> m_calls;

    void OnLinesAboutToBeInserted(int first, int count) override;
    void OnLinesInserted() override;
    void OnLinesAboutToBeRemoved(int first, int count) override;
    void OnLinesRemoved() override;
    void OnAboutToReset() override;
    void OnReset() override;
    void OnLineChanged(int index) override;
    void OnSelectionChanged(int previous, int current) override;
};

// The observer's calls without the requests to draw a line again: whether a
// parent whose box changed is drawn again at once is left open.
[[nodiscard]] std::vector<std::string> Structural(const std::vector<std::string>& calls);
