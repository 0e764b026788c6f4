// SPDX-License-Identifier: GPL-3.0-or-later
#include "DeleteFigure.h"

#include "BenchFrame.h"
#include "BrowserSteps.h"
#include "BrowserWnd.h"
#include "Expect.h"
#include "LineGlyphs.h"
#include "LineKinds.h"
#include "LineTexts.h"
#include "ListSteps.h"
#include "MainFrame.h"
#include "ResourceIds.h"

#include <QTemporaryDir>
#include <algorithm>
#include <filesystem>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Opens the line at index (a closed folder line) and answers the lines it
// added.
int Open(CBrowserWnd& browser, int index) {
    const int before = browser.List().GetCount();
    browser.List().SetCurSel(index);
    browser.OnListDblClk();
    return browser.List().GetCount() - before;
}

// Opens the "Mail from" group of the correspondent numbered next and marks
// its messages, up to wanted marks in all; answers the group's line.
CListLine* MarkGroup(CBrowserWnd& browser, int correspondent, int wanted) {
    CMessageList& list = browser.List();
    const std::string name = CStoreGenerator::CorrespondentName(correspondent);
    const int person = LineOf(list, LINE_CORRESPONDENT, name, 0);
    (void)Open(browser, person);
    const int group = LineOf(list, LINE_FROM, FromLineText(name), person + 1);
    const int messages = Open(browser, group);
    for (int i = 1; i <= messages && static_cast<int>(browser.Marked().size()) < wanted; ++i) {
        list.SetCurSel(group + i);
        browser.OnMarkClear();
    }
    return list.GetItemData(group);
}

// The marked messages with a line shown.
int ShownMarked(const CMessageList& list) {
    int shown = 0;
    for (int i = 0; i < list.GetCount(); ++i) {
        if (list.GetItemData(i)->m_nKind == LINE_MESSAGE &&
            LineGlyphs(*list.GetItemData(i)).back() == IDB_MARKED)
            ++shown;
    }
    return shown;
}

// Marks wanted messages from correspondent `next` on, then closes their
// groups from the first until about half of the marked lines are hidden.
void MarkHalfShown(CBrowserWnd& browser, int& next, int wanted, int correspondents) {
    std::vector<CListLine*> groups;
    while (static_cast<int>(browser.Marked().size()) < wanted) {
        Expect(next < correspondents, "too few messages to mark for the delete figure");
        groups.push_back(MarkGroup(browser, next++, wanted));
    }
    CMessageList& list = browser.List();
    for (CListLine* group : groups) {
        if (ShownMarked(list) <= wanted / 2)
            break;
        list.SetCurSel(list.FindLine(group));
        browser.OnListDblClk();
    }
}

// A copy of path made beside it under the name to, written out to the disk.
void CopyBeside(const fs::path& path, const fs::path& to) {
    fs::copy_file(path, to, fs::copy_options::overwrite_existing);
}

// The marked messages' files in the copy of the store become files of their
// own, each a copy written out to the disk in its place, and the browser
// reads the store again keeping its lines and marks: Delete then removes
// files made as the baseline's are, and finds them the files its scan read.
// The store's own files are never touched.
void Detach(CBrowserWnd& browser, CPaintWatch& paints) {
    for (const CMessageEntry* entry : browser.Marked()) {
        const fs::path path = entry->Path();
        const fs::path own = path.string() + ".own";
        CopyBeside(path, own);
        fs::rename(own, path);
    }
    ::sync();
    const std::size_t marked = browser.Marked().size();
    (void)Timed(browser, paints, "reading the store again", [&] { browser.Rebuild(); });
    Expect(browser.Marked().size() == marked, "the marks did not outlast reading the store again");
}

// Milliseconds to remove, in a plain loop, a copy of each marked message's
// file made beside it and written out to the disk: files made as Delete's,
// in the same directories, as large as Delete finds them. The scan never
// sees the copies, which are gone before Delete runs.
double RemoveCopies(const std::vector<CMessageEntry*>& marked) {
    std::vector<fs::path> copies;
    for (const CMessageEntry* entry : marked) {
        copies.push_back(entry->Path() + ".baseline");
        CopyBeside(entry->Path(), copies.back());
    }
    ::sync();
    const CStopwatch watch;
    for (const fs::path& copy : copies)
        Expect(::unlink(copy.c_str()) == 0, "the baseline could not remove " + copy.string());
    return watch.Milliseconds();
}

// One run into times: marks, then the baseline, then Delete until painted.
void DeleteRun(CBrowserWnd& browser, CPaintWatch& paints, int& next, int wanted, int correspondents,
               CDeleteFigure& figure, CPairedTimes& times) {
    MarkHalfShown(browser, next, wanted, correspondents);
    figure.marked = static_cast<int>(browser.Marked().size());
    figure.shown = ShownMarked(browser.List());
    times.baselineMs.push_back(RemoveCopies(browser.Marked()));
    Detach(browser, paints);
    const std::size_t entries = browser.Entries().size();
    Redrawn(browser, paints, "marking");
    const double ms = Timed(browser, paints, "deleting", [&] { browser.OnDelete(); });
    Expect(browser.Marked().empty() &&
               browser.Entries().size() + static_cast<std::size_t>(figure.marked) == entries,
           "Delete left marked messages behind");
    times.measuredMs.push_back(ms);
}

} // namespace

CDeleteFigure MeasureDelete(CMailBrowserApp& app, const CBenchStore& store, int runs,
                            int mostMarked) {
    // Beside the store, on its file system, so that its files can be linked.
    QTemporaryDir dir(QString::fromStdString(store.Dir().string() + "-delete-XXXXXX"));
    Expect(dir.isValid(), "no directory for the copy of the store");
    const CBenchStore copy = store.LinkedCopy(dir.path().toStdString());
    const CBenchStoreShape& shape = store.Shape();
    // Every run and the untimed one find enough messages outside the largest
    // group.
    const int wanted = std::min(mostMarked, (shape.messages - shape.largestGroup) / (runs + 2));

    CBenchFrame bench(app, copy);
    CMainFrame& frame = bench.Frame();
    CPaintWatch paints(IsMessageList);
    frame.OnViewBrowser();
    Expect(frame.BrowserWnd() != nullptr, "the View command showed no browser");
    CBrowserWnd& browser = *frame.BrowserWnd();
    CDeleteFigure figure;
    int next = 1; // correspondent 0 sends the largest group
    CPairedTimes untimed;
    DeleteRun(browser, paints, next, wanted, shape.correspondents, figure, untimed);
    CPairedTimes times;
    for (int i = 0; i < runs; ++i)
        DeleteRun(browser, paints, next, wanted, shape.correspondents, figure, times);
    bench.ExpectNoMessage("while messages were marked and deleted");
    figure.ms = times.MeasuredMedian();
    figure.baselineMs = times.BaselineMedian();
    browser.close();
    return figure;
}
