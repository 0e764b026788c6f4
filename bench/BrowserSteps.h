// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Baseline.h"
#include "StoreGenerator.h"

#include <cstddef>
#include <string>

class CBenchFrame;
class CBrowserWnd;
class CMainFrame;
class CPaintWatch;
class QObject;

// The steps the browser figures open and close the browser with.

// Whether a viewport's view is the browser's list: the figures wait for its
// paints.
[[nodiscard]] bool IsMessageList(const QObject* view);

// Milliseconds from the View command until the new browser's list is
// painted; the browser stays open. Throws std::runtime_error when no
// browser came up, the status text is not "Ready" after the command, or the
// list is not painted.
[[nodiscard]] double OpenBrowser(CMainFrame& frame, CPaintWatch& paints);

// One run of the open figures: OpenBrowser on the bench's frame, then,
// after the clock stopped, the browser's entries and lines noted and the
// browser closed. Throws std::runtime_error also when the program showed a
// message box.
[[nodiscard]] double OpenAndCloseBrowser(CBenchFrame& bench, CPaintWatch& paints,
                                         std::size_t& entries, int& lines);

// Opens the correspondent's line and its group of the mail from them.
// Throws std::runtime_error when either line is missing.
void OpenGroup(CBrowserWnd& browser, const std::string& correspondent);

// Closes the open browser and lets it be deleted. Throws
// std::runtime_error when it stays.
void CloseBrowser(CMainFrame& frame);

// Throws std::runtime_error unless the browser kept every message of the
// store and opened with a line per correspondent, and the baseline read
// every file: a figure would otherwise be about other work.
void ExpectWholeStore(std::size_t entries, int lines, const CBaselineResult& baseline,
                      const CBenchStoreShape& shape);
