// SPDX-License-Identifier: GPL-3.0-or-later
#include "ViewerFigures.h"

#include "Alternating.h"
#include "BodyEdit.h"
#include "OpenViewer.h"
#include "PaintWatch.h"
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

// Milliseconds from the call that opens the viewer to its body painted.
// The viewer stays open when `kept` is given.
double OpenOnce(QMdiArea& area, CPaintWatch& paints, const std::string& path,
                CViewerWnd** kept = nullptr) {
    QString failure;
    paints.Reset();
    const CStopwatch watch;
    CViewerWnd* viewer =
        OpenViewer(area, path, [&failure](const QString& message) { failure = message; });
    if (!viewer)
        throw std::runtime_error("no viewer opened on " + path + ": " + failure.toStdString());
    ProcessEventsUntil([&] { return paints.Painted(); }, "a new viewer's body was not painted");
    const double ms = watch.Milliseconds();
    if (kept)
        *kept = viewer;
    else
        Close(viewer);
    return ms;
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
                                    int runs) {
    CPaintWatch paints(IsBody);
    QMdiArea area;
    area.resize(1024, 768);
    area.show();
    ProcessEventsUntil([&] { return area.windowHandle() && area.windowHandle()->isExposed(); },
                       "the area was not shown");

    CViewerFigures figures;
    std::vector<double> small;
    std::vector<double> large;
    (void)OpenOnce(area, paints, smallPath); // untimed: loads fonts and styles
    for (int i = 0; i < runs; ++i) {
        small.push_back(OpenOnce(area, paints, smallPath));
        large.push_back(OpenOnce(area, paints, largePath));
    }
    figures.openSmallMs = Median(small);
    figures.openLargeMs = Median(large);

    CViewerWnd* viewer = nullptr;
    (void)OpenOnce(area, paints, largePath, &viewer);
    figures.scrollLargeMaxMs = SlowestScrollStep(*viewer, paints, figures.scrollSteps);
    Close(viewer);
    return figures;
}
