// SPDX-License-Identifier: GPL-3.0-or-later
#include "ViewerFigures.h"

#include "Alternating.h"
#include "BodyEdit.h"
#include "MessageDetails.h"
#include "MessageFile.h"
#include "MessageHeader.h"
#include "OpenViewer.h"
#include "PaintWatch.h"
#include "ViewerContents.h"
#include "ViewerWnd.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMdiArea>
#include <QPointer>
#include <QScrollBar>
#include <QWindow>
#include <algorithm>
#include <functional>
#include <stdexcept>
#include <vector>

namespace {

bool IsBody(const QObject* view) {
    return qobject_cast<const CBodyEdit*>(view) != nullptr;
}

void Close(CViewerWnd* viewer) {
    const QPointer<CViewerWnd> guard(viewer);
    viewer->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    delete guard.data(); // null once the close deleted it
}

// What the viewer does before it makes a window: the message file read (its
// header and details, the text loaded) and every text it shows converted,
// the body into the form its control holds. Milliseconds.
double ReadOnce(const std::string& path) {
    const CStopwatch watch;
    CMessageFile file(path);
    const CMessageHeader header(file);
    const CMessageDetails details(file, EPartContents::LoadShown);
    const CViewerContents contents = MakeViewerContents(header, details);
    const double ms = watch.Milliseconds();
    if (contents.m_strBody.empty())
        throw std::runtime_error("no text read from " + path);
    return ms;
}

// A viewer opened on the message, with the milliseconds from the call that
// opens it to its body painted.
struct COpened {
    CViewerWnd* m_pViewer = nullptr;
    double m_nPaintedMs = 0;
    CStopwatch m_watch;
};

COpened Open(QMdiArea& area, CPaintWatch& paints, const std::string& path) {
    QString failure;
    paints.Reset();
    COpened opened;
    opened.m_pViewer =
        OpenViewer(area, path, [&failure](const QString& message) { failure = message; });
    if (!opened.m_pViewer)
        throw std::runtime_error("no viewer opened on " + path + ": " + failure.toStdString());
    ProcessEventsUntil([&] { return paints.Painted(); }, "a new viewer's body was not painted");
    opened.m_nPaintedMs = opened.m_watch.Milliseconds();
    return opened;
}

// Milliseconds from the call that opens the viewer to its body painted.
double OpenOnce(QMdiArea& area, CPaintWatch& paints, const std::string& path) {
    const COpened opened = Open(area, paints, path);
    Close(opened.m_pViewer);
    return opened.m_nPaintedMs;
}

// Lets the body take the rest of its text, then paint it: the milliseconds
// from the call that opened the viewer.
double WaitForWholeText(CPaintWatch& paints, const COpened& opened) {
    ProcessEventsUntil([&] { return opened.m_pViewer->Body()->HasWholeText(); },
                       "a viewer's body did not take its whole text");
    paints.WaitUntilSettled("a viewer's whole text was not painted");
    return opened.m_watch.Milliseconds();
}

// The slowest of the steps through the body: jumps spread over the whole
// text, then pages down from the middle.
double SlowestScrollStep(CViewerWnd& viewer, CPaintWatch& paints, int& steps) {
    QScrollBar* bar = viewer.Body()->verticalScrollBar();
    double slowest = 0;
    const auto step = [&](const std::function<void()>& move) {
        paints.Reset();
        const int before = bar->value();
        const CStopwatch watch;
        move();
        if (bar->value() == before)
            return; // nothing moved, so nothing is painted
        ProcessEventsUntil([&] { return paints.Painted(); }, "a scrolled body was not painted");
        slowest = std::max(slowest, watch.Milliseconds());
        ++steps;
    };
    constexpr int JUMPS = 20;
    for (int i = 1; i <= JUMPS; ++i)
        step([&] { bar->setValue(bar->maximum() / JUMPS * i); });
    step([&] { bar->setValue(bar->maximum() / 2); });
    for (int i = 0; i < JUMPS; ++i)
        step([&] { bar->triggerAction(QAbstractSlider::SliderPageStepAdd); });
    return slowest;
}

} // namespace

CViewerFigures MeasureViewerFigures(const std::string& smallPath, const std::string& largePath,
                                    const std::string& oneLinePath, int runs) {
    CPaintWatch paints(IsBody);
    QMdiArea area;
    area.resize(1024, 768);
    area.show();
    ProcessEventsUntil([&] { return area.windowHandle() && area.windowHandle()->isExposed(); },
                       "the area was not shown");

    CViewerFigures figures;
    std::vector<double> small;
    (void)OpenOnce(area, paints, smallPath); // untimed: loads fonts and styles
    for (int i = 0; i < runs; ++i)
        small.push_back(OpenOnce(area, paints, smallPath));
    figures.openSmallMs = Median(small);

    const CPairedTimes large = RunAlternating(
        runs, [&] { return ReadOnce(largePath); },
        [&] { return OpenOnce(area, paints, largePath); });
    figures.readLargeMs = large.BaselineMedian();
    figures.openLargeMs = large.MeasuredMedian();

    std::vector<double> whole;
    for (int i = 0; i < runs; ++i) {
        const COpened opened = Open(area, paints, largePath);
        whole.push_back(WaitForWholeText(paints, opened));
        if (i + 1 == runs) // the last one is scrolled through
            figures.scrollLargeMaxMs =
                SlowestScrollStep(*opened.m_pViewer, paints, figures.scrollSteps);
        Close(opened.m_pViewer);
    }
    figures.wholeLargeMs = Median(whole);

    std::vector<double> oneLine;
    for (int i = 0; i < runs; ++i)
        oneLine.push_back(OpenOnce(area, paints, oneLinePath));
    figures.openOneLineMs = Median(oneLine);
    const COpened opened = Open(area, paints, oneLinePath);
    (void)WaitForWholeText(paints, opened);
    int steps = 0;
    figures.scrollOneLineMaxMs = SlowestScrollStep(*opened.m_pViewer, paints, steps);
    Close(opened.m_pViewer);
    return figures;
}
