// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "BrowserSession.h"
#include "MessageListView.h"
#include "PaintedChildWnd.h"

#include <functional>
#include <vector>

class IBrowserHost;
class QPushButton;

// The "EMail Browser" child window: every listed message of the current scan
// as a tree of correspondents, groups and messages, with the Mark/Clear,
// Delete and Archive buttons above it, on a light grey ground with a sunken
// edge around the list. It shows a browser session, which holds the entries
// of the scan, the marks and the lines, and turns the buttons, the list's
// open command into calls on it.
class CBrowserWnd : public CPaintedChildWnd {
    Q_OBJECT

public:
    // Scans the mail store with the host's settings, letting pump run, then
    // creates the window's controls and fills the list with the
    // correspondents. The window is not shown: the caller adds it to its
    // client area. host and pump must outlive the window.
    CBrowserWnd(IBrowserHost& host, IPump& pump);
    ~CBrowserWnd() override;

    // Scans again with the host's current settings and fills the list
    // again, keeping the open lines, the selection and the marks of what is
    // still listed, and the line first in view where it is (or, when it
    // went, the selection in view); a stopped scan leaves everything as it
    // was.
    void Rebuild();

    // Gives the list the keyboard focus when the browser is the active
    // window: after any work, which disables the window.
    void FocusList();
    // What the list holds and the filters of the scan it came from.
    [[nodiscard]] QString SummaryText() const;

    // A double-click or Enter on the selected line: closes an open folder
    // line, opens a closed one, opens a viewer on a message.
    void OnListDblClk();
    // The buttons. Mark/Clear marks or unmarks the selected message; Delete
    // removes the marked messages' files, Archive moves them into the
    // archive directory, each after asking, and reports what failed.
    void OnMarkClear();
    void OnDelete();
    void OnArchive();
    // A key of the list on the selected line (CMessageListView::ECommand).
    void OnListCommand(CMessageListView::ECommand command);
    // The left button went down on the selected line at x: on the box of a
    // folder line it opens or closes the line.
    void OnLinePressed(int column);

    [[nodiscard]] CMessageList& List() { return m_session.List(); }
    [[nodiscard]] CMessageListView* ListView() const { return m_pListView; }
    [[nodiscard]] const CEntryList& Entries() const { return m_session.Entries(); }
    [[nodiscard]] const std::vector<CMessageEntry*>& Marked() const { return m_session.Marked(); }
    [[nodiscard]] QPushButton* MarkClearButton() const { return m_btnMarkClear; }
    [[nodiscard]] QPushButton* DeleteButton() const { return m_btnDelete; }
    [[nodiscard]] QPushButton* ArchiveButton() const { return m_btnArchive; }
    // Where the list stands in the client area, as distances from its edges;
    // the buttons stand in the band above it.
    static constexpr int MARGIN_LEFT = 5;
    static constexpr int MARGIN_TOP = 35;
    static constexpr int MARGIN_RIGHT = 5;
    static constexpr int MARGIN_BOTTOM = 5;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // Scans the store (the session keeps what the list showed after the
    // first scan) and tells the host what the scan came to.
    void Scan();
    // The session's notice in the list area, or none.
    void ShowNotice();
    void OnCreate();
    void OnPaint(QPainter& painter) override;
    void OnSize(int cx, int cy) override;
    [[nodiscard]] QPushButton* CreateButton(const char* text, int id);
    // Opening on line s (open answers what it came to, given what runs
    // before a sort), as work with the busy indication; then the view
    // scrolls by the scroll rule, or a viewer opens.
    void RunOpening(int s, const std::function<COpenOutcome(const std::function<void()>&)>& open);
    void ScrollAfterOpening(int opened, int inserted);
    // Whether Delete or Archive may run: no other work, something marked, a
    // line in the list, and question answered Yes.
    [[nodiscard]] bool MayChangeMarked(const char* question);

    IBrowserHost& m_host;
    IPump& m_pump;
    CBrowserSession m_session;
    CMessageListView* m_pListView = nullptr;
    QPushButton* m_btnMarkClear = nullptr;
    QPushButton* m_btnDelete = nullptr;
    QPushButton* m_btnArchive = nullptr;
};
