// SPDX-License-Identifier: GPL-3.0-or-later
#include "BrowserSteps.h"

#include "Alternating.h"
#include "BenchFrame.h"
#include "BrowserWnd.h"
#include "Expect.h"
#include "LineKinds.h"
#include "LineTexts.h"
#include "ListSteps.h"
#include "MainFrame.h"
#include "MessageListView.h"
#include "PaintWatch.h"
#include "StatusTexts.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>

// Drives the main frame's own handlers to open and close the browser, and checks what came of it,
// so that no figure is taken of work that did not happen. OpenBrowser times one opening and leaves
// the window up, as OpenGroup and CloseBrowser need it; OpenAndCloseBrowser joins the steps into
// one repeatable run. IsMessageList picks the view whose paints end the timing, and answers false
// for null.
bool IsMessageList(const QObject* view) {
    return qobject_cast<const CMessageListView*>(view) != nullptr;
}

double OpenBrowser(CMainFrame& frame, CPaintWatch& paints) {
    // Paints from before the command must not count as the new list's.
    paints.Reset();
    const CStopwatch watch;
    frame.OnViewBrowser();
    Expect(frame.BrowserWnd() != nullptr && frame.BrowserWnd()->isVisible(),
           "the View command showed no browser");
    Expect(frame.StatusText() == QLatin1String(IDLE_MESSAGE),
           "the View command returned with the status text '" + frame.StatusText().toStdString() +
               "'");
    paints.WaitUntilSettled("the new browser's list was not painted");
    return watch.Milliseconds();
}

double OpenAndCloseBrowser(CBenchFrame& bench, CPaintWatch& paints, std::size_t& entries,
                           int& lines) {
    CMainFrame& frame = bench.Frame();
    const double ms = OpenBrowser(frame, paints);
    // Read before the browser is closed, which deletes the window and its list.
    entries = frame.BrowserWnd()->Entries().size();
    lines = frame.BrowserWnd()->List().GetCount();
    CloseBrowser(frame);
    bench.ExpectNoMessage("while the browser opened");
    return ms;
}

void OpenGroup(CBrowserWnd& browser, const std::string& correspondent) {
    CMessageList& list = browser.List();
    const int person = LineOf(list, LINE_CORRESPONDENT, correspondent, 0);
    // The double-click handler takes no line, so the selection has to be set before each call.
    list.SetCurSel(person);
    browser.OnListDblClk();
    list.SetCurSel(LineOf(list, LINE_FROM, FromLineText(correspondent), person + 1));
    browser.OnListDblClk();
}

void CloseBrowser(CMainFrame& frame) {
    const QPointer<CBrowserWnd> browser(frame.BrowserWnd());
    browser->close();
    // Closing leaves the deletion posted as an event. It is carried out here, without a running
    // event loop, and the QPointer then turns null, which the check below relies on.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Expect(browser.isNull() && frame.Flags().BrowserOpen() == 0, "the browser did not close");
}

void ExpectWholeStore(std::size_t entries, int lines, const CBaselineResult& baseline,
                      const CBenchStoreShape& shape) {
    Expect(entries == static_cast<std::size_t>(shape.messages),
           "the browser kept " + std::to_string(entries) + " of " + std::to_string(shape.messages) +
               " messages");
    Expect(lines == shape.correspondents, "the browser opened with " + std::to_string(lines) +
                                              " lines, not one per correspondent");
    Expect(baseline.files == static_cast<std::size_t>(shape.messages),
           "the baseline read " + std::to_string(baseline.files) + " of " +
               std::to_string(shape.messages) + " files");
}
