// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CommandIds.h"
#include "LockKeys.h"

#include <QStatusBar>
#include <QString>
#include <cstddef>
#include <optional>

class CStatusState;
class QLabel;
class QToolButton;

// The main frame's status bar: the message pane, which stretches, then the
// key indicators "CAP", "NUM" and "SCRL", each showing its text while its
// lock is on. A menu item's prompt covers the message pane while the item is
// highlighted (QStatusBar's temporary message); when the prompt goes, as the
// menu closes, the pane shows the idle text ("Ready", or the browser's word
// after a scan that listed nothing or was stopped), whatever it showed
// before the menu opened.
// While the mail is read, a progress pane and a Stop button stand after the
// message pane; the list pane tells what the browser lists and its filters.
// The texts share the bar's width: one too long for its pane ends in "...".
class CStatusBar : public QStatusBar {
    Q_OBJECT

public:
    // status (the idle text) must outlive the bar.
    explicit CStatusBar(const CStatusState& status, QWidget* parent = nullptr);

    // The message pane's text: setting the status bar's window text sets it.
    void SetWindowText(const QString& text);
    [[nodiscard]] QString GetWindowText() const;

    void SetLockKeys(const CLockKeys& keys);

    // The list pane: empty while no browser is open.
    void SetListSummary(const QString& text);
    [[nodiscard]] QString ListSummary() const;

    // The progress pane and the Stop button, shown while mail is read.
    void ShowProgress(bool shown);
    void SetProgress(std::size_t done, const std::optional<std::size_t>& total);
    [[nodiscard]] QString ProgressText() const;
    [[nodiscard]] QToolButton* StopButton() const { return m_stop; }

    // The text an indicator pane shows now: ID_INDICATOR_CAPS, _NUM or _SCRL.
    [[nodiscard]] QString IndicatorText(ECommandId id) const;

private:
    [[nodiscard]] QLabel* AddIndicator(const QString& text);

    QLabel* m_message = nullptr;
    QLabel* m_caps = nullptr;
    QLabel* m_num = nullptr;
    QLabel* m_scroll = nullptr;
    QLabel* m_progress = nullptr;
    QToolButton* m_stop = nullptr;
    QLabel* m_list = nullptr;
    const CStatusState& m_status;
};
