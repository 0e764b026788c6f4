// SPDX-License-Identifier: GPL-3.0-or-later
#include "ListSteps.h"

#include "BrowserWnd.h"
#include "MessageListView.h"
#include "PaintWatch.h"

#include <stdexcept>

int LineOf(const CMessageList& list, ELineKind kind, const std::string& text, int from) {
    for (int i = from; i < list.GetCount(); ++i) {
        // Kind and text must both match, so a line of another kind with the same text is passed
        // over.
        const CListLine& line = *list.GetItemData(i);
        if (line.m_nKind == kind && line.m_strText == text)
            return i;
    }
    // Throwing instead of returning a marker lets callers select the index unchecked.
    throw std::runtime_error("the browser lists no line '" + text + "'");
}

void Redrawn(CBrowserWnd& browser, CPaintWatch& paints, const std::string& what) {
    // update() only queues a paint; the wait below runs the events that deliver it.
    browser.ListView()->viewport()->update();
    paints.WaitUntilSettled("the list was not painted after " + what);
}
