// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Told of every change of a line list, so that a view can follow it. The
// "about to" calls come before the list changes, the others after.
class ILineListObserver {
public:
    virtual ~ILineListObserver() = default;
    virtual void OnLinesAboutToBeInserted(int first, int count) = 0;
    virtual void OnLinesInserted() = 0;
    virtual void OnLinesAboutToBeRemoved(int first, int count) = 0;
    virtual void OnLinesRemoved() = 0;
    virtual void OnAboutToReset() = 0;
    virtual void OnReset() = 0;
    // A line's bitmaps or text changed: it must be drawn again.
    virtual void OnLineChanged(int index) = 0;
    // The selected line moved from previous to current (-1: none).
    virtual void OnSelectionChanged(int previous, int current) = 0;
};
