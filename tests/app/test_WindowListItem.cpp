// SPDX-License-Identifier: GPL-3.0-or-later
#include "WindowListItem.h"

#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>

namespace {

// The index counts from zero and the number shown from one, so index 8 gives "&9" and index 9
// gives "10". The mnemonic mark stops at nine because a mnemonic is a single character. An
// ampersand in the title is doubled so that it shows as a character and does not make a second
// mnemonic.
TEST(WindowListItemText, NumbersTheWindowAndShowsItsTitleAsWritten) {
    const struct {
        qsizetype index;
        const char* title;
        const char* text;
    } cases[] = {
        {0, "First", "&1 First"},
        {1, "Second & Third", "&2 Second && Third"},
        {8, "Ninth", "&9 Ninth"},
        {9, "Tenth", "10 Tenth"},
        {11, "&Twelfth", "12 &&Twelfth"},
        {0, "EMail Viewer - Re: [*][*] notice", "&1 EMail Viewer - Re: [*] notice"},
        {0, "", "&1 "},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WindowListItemText(c.index, QString::fromUtf8(c.title)).toStdString(), c.text)
            << c.title;
    }
}

// The title a window shows is the one Qt shows for a window of that title
// that is not marked modified.
TEST(ShownWindowTitle, AgreesWithTheTitleAWindowShows) {
    // Qt takes "[*]" in a title as the place of the modified mark and a doubled one as the literal
    // text. A run of three therefore shows one: a pair gives the literal and the odd one is
    // dropped.
    const char* const titles[] = {
        "Minutes",
        "EMail Viewer - [*][*]",
        "[*][*] and [*][*][*][*] kept",
        "a lone [*] mark goes",
        "three [*][*][*] show one",
        "[[*][*]*] nested",
        "[* ] and [] and *] are plain text",
        "",
    };
    for (const char* title : titles) {
        QWidget window;
        window.setWindowTitle(QString::fromUtf8(title));
        // The widget is not shown here, so asking for its id is what creates the native window;
        // without it windowHandle() would be null.
        window.winId();
        ASSERT_NE(window.windowHandle(), nullptr);
        EXPECT_EQ(ShownWindowTitle(window.windowTitle()).toStdString(),
                  window.windowHandle()->title().toStdString())
            << title;
    }
}

} // namespace
