// SPDX-License-Identifier: GPL-3.0-or-later
#include "ShowText.h"

#include "CountText.h"
#include "MailBody.h"
#include "MessageFile.h"
#include "MessageFileError.h"
#include "Utf8.h"
#include "Utf8Text.h"

#include <new>

// Reads one message file and lays it out as text for a terminal. ShowMessageFile takes header and
// details from the same open file, joins them into the viewer's contents and has
// FormatShownMessage write them out.
std::string FormatShownMessage(const CViewerContents& contents) {
    // A line break inside a header line would make a line of its own.
    std::string text =
        "To: " + VisibleText(contents.m_strTo) + "\nFrom: " + VisibleText(contents.m_strFrom) +
        "\n" + VisibleText(contents.m_strMessageId) + "\n" + VisibleText(contents.m_strStamp) +
        "\n\n" + VisibleText(ToLineFeeds(Utf16ToUtf8(contents.m_strBody)), "\n\t");
    if (!contents.m_strBody.empty() && text.back() != '\n')
        text += '\n';
    // The shift by 20 bits divides by 1048576, which turns the length limit into whole MiB.
    if (contents.m_nBodyLeftOut > 0)
        text += "\n[Only the first " + std::to_string(SHOWN_TEXT_LENGTH >> 20) +
                " MiB of this message's text are shown: " + GroupedCount(contents.m_nBodyLeftOut) +
                " bytes more are left out.]\n";
    return text;
}

bool ShowMessageFile(const std::string& path, std::string& text, std::string& failure) {
    try {
        CMessageFile file(path);
        const CMessageHeader header(file);
        const CMessageDetails details(file, EPartContents::LoadShown);
        // Assigned only once everything has been read and formatted, so a failure leaves the
        // caller's text as it was.
        text = FormatShownMessage(MakeViewerContents(header, details));
        return true;
    } catch (const CMessageFileError& error) {
        failure = error.what();
    } catch (const std::bad_alloc&) {
        // Running out of memory counts as a failure of this file and does not end the program.
        failure = path + ": too large for the memory left";
    }
    return false;
}
