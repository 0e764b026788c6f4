// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "BusyBlink.h"
#include "StatusTexts.h"

#include <string>

// What the main window's status bar says, kept apart from the bar: the idle
// text that the message pane shows whenever no work runs and no menu prompt
// covers it ("Ready", or the browser's word after a scan that listed
// nothing or was stopped), the one busy blink of the program, and whether
// the mail is being read (the progress pane and the Stop button are shown,
// and Esc stops).
class CStatusState {
public:
    // In the local encoding, as the browser's notices are.
    [[nodiscard]] const std::string& IdleText() const { return m_strIdle; }
    void SetIdleText(std::string text) { m_strIdle = std::move(text); }

    [[nodiscard]] CBusyBlink& Blink() { return m_blink; }
    [[nodiscard]] const CBusyBlink& Blink() const { return m_blink; }

    // What the message pane shows once a message box, which blanked it, has
    // gone: the busy blink again when it ran before the box, so that work
    // still under way shows as such, otherwise the idle text.
    enum class EAfterBox { Blink, IdleText };
    [[nodiscard]] static EAfterBox AfterBox(bool blinkRan) {
        return blinkRan ? EAfterBox::Blink : EAfterBox::IdleText;
    }

    [[nodiscard]] bool IsReadingMail() const { return m_bReadingMail; }
    void SetReadingMail(bool reading) { m_bReadingMail = reading; }

private:
    std::string m_strIdle = IDLE_MESSAGE;
    CBusyBlink m_blink;
    bool m_bReadingMail = false;
};
