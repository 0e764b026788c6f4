// SPDX-License-Identifier: GPL-3.0-or-later
#include "BrowserFixtures.h"

#include "LineGlyphs.h"
#include "LineKinds.h"
#include "LineTexts.h"
#include "ResourceIds.h"

#include <stdexcept>

namespace {

// Builds message lists for the tests by hand and turns their state into values that are easy to
// compare: strings, indices and rows of bitmap ids. The Add helpers go through Insert to
// InsertOne, which passes ownership of the new line to the list, so the references they return
// point at lines the list owns. Parents have to be added before their children. The observer
// collects each notification as text, and Structural filters that record.
const char* BitmapName(std::uint16_t id) {
    switch (id) {
    case IDB_MESSAGE:
        return "MESSAGE";
    case IDB_MINUS:
        return "MINUS";
    case IDB_TEE:
        return "TEE";
    case IDB_PERSON:
        return "PERSON";
    case IDB_BLANK:
        return "BLANK";
    case IDB_CORNER:
        return "CORNER";
    case IDB_FOLDER_OPEN:
        return "FOLDER_OPEN";
    case IDB_FOLDER_CLOSED:
        return "FOLDER_CLOSED";
    case IDB_ARROW_LEFT:
        return "ARROW_LEFT";
    case IDB_ARROW_RIGHT:
        return "ARROW_RIGHT";
    case IDB_MARKED:
        return "MARKED";
    case IDB_PLUS_ROOT:
        return "PLUS_ROOT";
    case IDB_PLUS:
        return "PLUS";
    case IDB_MINUS_ROOT:
        return "MINUS_ROOT";
    case IDB_VLINE:
        return "VLINE";
    default:
        return nullptr;
    }
}

CListLine& Insert(CMessageList& list, std::string text, std::uint16_t iconId, bool isFolder,
                  std::unique_ptr<CListLine> line, CListLine* parent) {
    // Taken before the unique_ptr is moved away. The move hands over the pointer, not the object,
    // so the line keeps its address.
    CListLine& inserted = *line;
    if (!InsertOne(list, {std::move(text), iconId, isFolder, std::move(line)}, parent))
        throw std::logic_error("the fixture's line was not inserted");
    return inserted;
}

} // namespace

// Stands outside the unnamed namespace, in the namespace of CRow, because GoogleTest finds PrintTo
// by argument-dependent lookup.
void PrintTo(const CRow& row, std::ostream* out) {
    *out << "{";
    for (std::size_t i = 0; i < row.ids.size(); ++i) {
        if (i > 0)
            *out << ", ";
        // An id without a name prints as its number, so a failed comparison still shows every
        // element.
        if (const char* name = BitmapName(row.ids[i]))
            *out << name;
        else
            *out << row.ids[i];
    }
    *out << "}";
}

CRow RowAt(const CMessageList& list, int index) {
    return CRow(LineGlyphs(*list.GetItemData(index)));
}

bool InsertOne(CMessageList& list, CNewLine line, CListLine* parent) {
    std::vector<CNewLine> one;
    // Pushed rather than given in a braced list: initializer_list elements can only be copied, and
    // the line holds a unique_ptr.
    one.push_back(std::move(line));
    if (parent != nullptr)
        return list.InsertChildLines(std::move(one), parent);
    list.InsertTopLevelLines(std::move(one));
    return true;
}

bool RemoveLine(CMessageList& list, int index) {
    // Told before the removal: a line removed with none of those below it
    // leaves them with a parent that is gone.
    const CListLine* gone = list.GetItemData(index);
    const CListLine* parent = gone->m_pParent;
    const bool only =
        parent != nullptr && index > 0 && list.GetItemData(index - 1) == parent &&
        (index + 1 == list.GetCount() || list.GetItemData(index + 1)->m_pParent != parent);
    // Matches by address, so another line with the same text is not taken for it.
    list.DeleteLines([gone](const CListLine& line) { return &line == gone; }, false);
    return only;
}

std::string TextAt(const CMessageList& list, int index) {
    return list.GetItemData(index)->m_strText;
}

int ParentAt(const CMessageList& list, int index) {
    const CListLine* parent = list.GetItemData(index)->m_pParent;
    return parent == nullptr ? -1 : list.FindLine(parent);
}

std::vector<std::string> Texts(const CMessageList& list) {
    std::vector<std::string> texts;
    for (int i = 0; i < list.GetCount(); ++i)
        texts.push_back(TextAt(list, i));
    return texts;
}

// Texts need not be unique: a message listed under two groups shows the same text twice, and the
// lower one must be reached by index.
CListLine& LineNamed(CMessageList& list, const std::string& text) {
    for (int i = 0; i < list.GetCount(); ++i) {
        if (TextAt(list, i) == text)
            return *list.GetItemData(i);
    }
    throw std::logic_error("no line " + text);
}

// Sets the kind and the entry alone; text, icon and folder flag travel beside the line in
// CNewLine.
std::unique_ptr<CListLine> NewLine(ELineKind kind, CMessageEntry* entry) {
    auto line = std::make_unique<CListLine>();
    line->m_nKind = kind;
    line->m_pEntry = entry;
    return line;
}

CListLine& AddCorrespondent(CMessageList& list, const std::string& name) {
    return Insert(list, name, IDB_PERSON, true, NewLine(LINE_CORRESPONDENT), nullptr);
}

// Any kind other than LINE_FROM gives a sent-to line. The label is built from the correspondent's
// text.
CListLine& AddGroup(CMessageList& list, CListLine& correspondent, ELineKind kind) {
    const std::string& name = correspondent.m_strText;
    return kind == LINE_FROM ? Insert(list, FromLineText(name), IDB_ARROW_RIGHT, true,
                                      NewLine(LINE_FROM), &correspondent)
                             : Insert(list, SentToLineText(name), IDB_ARROW_LEFT, true,
                                      NewLine(LINE_SENT_TO), &correspondent);
}

CListLine& AddMessage(CMessageList& list, CListLine& group, const std::string& text,
                      CMessageEntry* entry) {
    return Insert(list, text, IDB_MESSAGE, false, NewLine(LINE_MESSAGE, entry), &group);
}

// Children go in as first lines, so later ones stand above earlier ones. The list ends as Ann,
// from, second, first, sentTo, Bob, at indices 0 to 5. The pointers hold only while the list keeps
// those lines.
CWorkedExample::CWorkedExample(CMessageList& list) {
    ann = &AddCorrespondent(list, "Ann");
    bob = &AddCorrespondent(list, "Bob");
    sentTo = &AddGroup(list, *ann, LINE_SENT_TO);
    from = &AddGroup(list, *ann, LINE_FROM);
    first = &AddMessage(list, *from, "first message");
    second = &AddMessage(list, *from, "second message");
}

// For first 2 and count 3 the text is "about to insert 2 +3".
void CRecordingObserver::OnLinesAboutToBeInserted(int first, int count) {
    m_calls.push_back("about to insert " + std::to_string(first) + " +" + std::to_string(count));
}

void CRecordingObserver::OnLinesInserted() {
    m_calls.emplace_back("inserted");
}

void CRecordingObserver::OnLinesAboutToBeRemoved(int first, int count) {
    m_calls.push_back("about to remove " + std::to_string(first) + " +" + std::to_string(count));
}

void CRecordingObserver::OnLinesRemoved() {
    m_calls.emplace_back("removed");
}

void CRecordingObserver::OnAboutToReset() {
    m_calls.emplace_back("about to reset");
}

void CRecordingObserver::OnReset() {
    m_calls.emplace_back("reset");
}

// Structural recognises these calls by the leading "changed ", so the two must be altered
// together.
void CRecordingObserver::OnLineChanged(int index) {
    m_calls.push_back("changed " + std::to_string(index));
}

void CRecordingObserver::OnSelectionChanged(int previous, int current) {
    m_calls.push_back("selection " + std::to_string(previous) + " -> " + std::to_string(current));
}

std::vector<std::string> Structural(const std::vector<std::string>& calls) {
    std::vector<std::string> kept;
    for (const auto& call : calls) {
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test. Selection calls are kept, and the order stays as recorded.
        if (call.rfind("changed ", 0) != 0)
            kept.push_back(call);
    }
    return kept;
}
