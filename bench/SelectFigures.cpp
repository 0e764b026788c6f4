// SPDX-License-Identifier: GPL-3.0-or-later
#include "SelectFigures.h"

#include "Alternating.h"
#include "BrowserWnd.h"
#include "Expect.h"
#include "LineKinds.h"
#include "ListSteps.h"
#include "MessageListView.h"
#include "PaintWatch.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <algorithm>
#include <vector>

namespace {

// Down steps in each pass of the step figure: a few pages.
constexpr int STEPS_PER_PASS = 100;

void PressKey(CMessageListView& view, int key, const QString& text = {},
              Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QCoreApplication::sendEvent(&view, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QCoreApplication::sendEvent(&view, &release);
}

// The slowest of `steps` Down steps from line `from`, each until painted.
double SlowestStep(CBrowserWnd& browser, CPaintWatch& paints, int from, int steps) {
    browser.List().SetCurSel(from);
    browser.ListView()->ShowSelected();
    Redrawn(browser, paints, "selecting the line to step from");
    double slowest = 0;
    for (int i = 0; i < steps; ++i) {
        slowest = std::max(slowest, Timed(browser, paints, "a step down",
                                          [&] { PressKey(*browser.ListView(), Qt::Key_Down); }));
    }
    Expect(browser.List().GetCurSel() == from + steps, "the Down key did not step");
    return slowest;
}

int FirstMessageLine(const CMessageList& list) {
    for (int i = 0; i < list.GetCount(); ++i) {
        if (list.GetItemData(i)->m_nKind == LINE_MESSAGE)
            return i;
    }
    return -1;
}

// Selects the first message line alone and shows it.
void SelectFirstMessage(CBrowserWnd& browser, CPaintWatch& paints) {
    CMessageList& list = browser.List();
    const int first = FirstMessageLine(list);
    Expect(first >= 0, "the list shows no message line to mark");
    list.SetCurSel(first);
    list.SetAnchor(first); // where a range with Shift starts, as a click sets it
    browser.ListView()->ShowSelected();
    Redrawn(browser, paints, "selecting the first message");
}

// Every message line from the first one on picked with Shift+End and marked
// with Space: the milliseconds until painted. Space clears them again
// after, and Home drops the picks.
double MarkAll(CBrowserWnd& browser, CPaintWatch& paints, int& marked) {
    CMessageListView& view = *browser.ListView();
    SelectFirstMessage(browser, paints);
    const double ms = Timed(browser, paints, "marking every message", [&] {
        PressKey(view, Qt::Key_End, {}, Qt::ShiftModifier);
        PressKey(view, Qt::Key_Space, QStringLiteral(" "));
    });
    marked = static_cast<int>(browser.Marked().size());
    PressKey(view, Qt::Key_Space, QStringLiteral(" "));
    Expect(browser.Marked().empty(),
           "Space again left " + std::to_string(browser.Marked().size()) + " messages marked");
    PressKey(view, Qt::Key_Home);
    Redrawn(browser, paints, "clearing every mark");
    return ms;
}

// Marks `marks` message lines from the first one on, as a user would:
// Space on a message line not marked yet, Down to the next line. Answers the milliseconds
// until the list is painted.
double MarkOneByOne(CBrowserWnd& browser, CPaintWatch& paints, int marks) {
    CMessageList& list = browser.List();
    CMessageListView& view = *browser.ListView();
    SelectFirstMessage(browser, paints);
    const double ms = Timed(browser, paints, "marking messages", [&] {
        int marked = 0;
        while (marked < marks) {
            Expect(list.GetCurSel() + 1 < list.GetCount(), "too few messages to mark");
            // A message shows under its sender and under its recipient: a
            // line already marked is passed over, as Space would clear it.
            const CListLine& line = *list.GetItemData(list.GetCurSel());
            if (line.m_nKind == LINE_MESSAGE && !line.m_bMarked) {
                PressKey(view, Qt::Key_Space, QStringLiteral(" "));
                ++marked;
            }
            PressKey(view, Qt::Key_Down);
            QCoreApplication::processEvents();
        }
    });
    Expect(static_cast<int>(browser.Marked().size()) == marks,
           "Space marked " + std::to_string(browser.Marked().size()) + " messages, not " +
               std::to_string(marks));
    return ms;
}

} // namespace

void OpenEveryLine(CBrowserWnd& browser, CPaintWatch& paints) {
    CMessageList& list = browser.List();
    for (int i = list.GetCount() - 1; i >= 0; --i) {
        list.SetCurSel(i);
        browser.OnListCommand(CMessageListView::ECommand::ExpandAll);
    }
    Redrawn(browser, paints, "opening every line");
}

CSelectFigures MeasureSelection(CBrowserWnd& browser, CPaintWatch& paints, int runs, int marks) {
    CSelectFigures figures;
    figures.lines = browser.List().GetCount();
    const int middle = figures.lines / 2;
    // A small store's list (the smoke run's) has fewer lines below its middle.
    figures.steps = std::min(STEPS_PER_PASS, figures.lines - middle - 1);
    Expect(figures.steps > 0, "the list is too short to step through");
    (void)SlowestStep(browser, paints, middle, figures.steps); // untimed: fills the caches
    std::vector<double> slowest;
    for (int i = 0; i < runs; ++i)
        slowest.push_back(SlowestStep(browser, paints, middle, figures.steps));
    figures.stepMaxMs = Median(slowest);
    if (marks > 0) {
        figures.markAllMs = MarkAll(browser, paints, figures.markedAll);
        figures.marks = marks;
        figures.markMs = MarkOneByOne(browser, paints, marks);
    }
    return figures;
}
