#include "BrowserFigures.h"

#include "BenchFrame.h"
#include "BrowserWnd.h"
#include "Expect.h"
#include "MainFrame.h"
#include "MessageListView.h"
#include "PaintWatch.h"
#include "StatusTexts.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>

namespace {

bool IsMessageList(const QObject* view) {
    return qobject_cast<const CMessageListView*>(view) != nullptr;
}

// Milliseconds from the View command until the new browser's list is
// painted; the browser stays open.
double OpenBrowser(CMainFrame& frame, CPaintWatch& paints) {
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

void CloseBrowser(CMainFrame& frame) {
    const QPointer<CBrowserWnd> browser(frame.BrowserWnd());
    browser->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Expect(browser.isNull() && frame.Flags().BrowserOpen() == 0, "the browser did not close");
}

void ExpectWholeStore(const CBrowserFigures& figures, const CBenchStoreShape& shape) {
    Expect(figures.entries == static_cast<std::size_t>(shape.messages),
           "the browser kept " + std::to_string(figures.entries) + " of " +
               std::to_string(shape.messages) + " messages");
    Expect(figures.correspondentLines == shape.correspondents,
           "the browser opened with " + std::to_string(figures.correspondentLines) +
               " lines, not one per correspondent");
    Expect(figures.baseline.files == static_cast<std::size_t>(shape.messages),
           "the baseline read " + std::to_string(figures.baseline.files) + " of " +
               std::to_string(shape.messages) + " files");
}

} // namespace

CBrowserFigures MeasureBrowserFigures(CMailBrowserApp& app, const CBenchStore& store, int runs) {
    CBenchFrame bench(app, store);
    CMainFrame& frame = bench.Frame();
    CPaintWatch paints(IsMessageList);
    CBrowserFigures figures;
    const auto measured = [&] {
        const double ms = OpenBrowser(frame, paints);
        figures.entries = frame.BrowserWnd()->Entries().size();
        figures.correspondentLines = frame.BrowserWnd()->List().GetCount();
        CloseBrowser(frame); // after the clock stopped
        bench.ExpectNoMessage("while the browser opened");
        return ms;
    };
    const auto baseline = [&] {
        const CStopwatch watch;
        figures.baseline = ReadFileHeads(store.FileCabinetDir(), store.ArchiveDir(), HEAD_BYTES);
        return watch.Milliseconds();
    };
    figures.open = RunAlternating(runs, baseline, measured);
    ExpectWholeStore(figures, store.Shape());

    (void)OpenBrowser(frame, paints);
    CBrowserWnd& browser = *frame.BrowserWnd();
    figures.scroll = MeasureScroll(browser, paints, runs);
    figures.expansions = MeasureExpansions(browser, paints, CStoreGenerator::CorrespondentName(0),
                                           store.Shape().largestGroup, runs);
    bench.ExpectNoMessage("while the list was scrolled, opened and closed");
    CloseBrowser(frame);
    return figures;
}
