#pragma once

#include "CommandIds.h"
#include "LockKeys.h"

#include <QStatusBar>
#include <QString>

class QLabel;

// The main frame's status bar: the message pane, which stretches, then the
// key indicators "CAP", "NUM" and "SCRL", each showing its text while its
// lock is on. A menu item's prompt covers the message pane while the item is
// highlighted (QStatusBar's temporary message); when the prompt goes, as the
// menu closes, the pane shows the idle text "Ready", whatever it showed
// before the menu opened.
class CStatusBar : public QStatusBar {
    Q_OBJECT

public:
    explicit CStatusBar(QWidget* parent = nullptr);

    // The message pane's text: setting the status bar's window text sets it.
    void SetWindowText(const QString& text);
    [[nodiscard]] QString GetWindowText() const;

    void SetLockKeys(const CLockKeys& keys);

    // The text an indicator pane shows now: ID_INDICATOR_CAPS, _NUM or _SCRL.
    [[nodiscard]] QString IndicatorText(CommandId id) const;

private:
    [[nodiscard]] QLabel* AddIndicator(const QString& text);

    QLabel* m_message = nullptr;
    QLabel* m_caps = nullptr;
    QLabel* m_num = nullptr;
    QLabel* m_scroll = nullptr;
};
