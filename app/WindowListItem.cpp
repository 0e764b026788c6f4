// SPDX-License-Identifier: GPL-3.0-or-later
#include "WindowListItem.h"

#include <QStringView>

namespace {

constexpr QStringView MODIFIED_MARK = u"[*]";
constexpr qsizetype NUMBERED_BY_DIGIT = 9;

} // namespace

QString ShownWindowTitle(const QString& title) {
    QString shown;
    const QStringView text(title);
    qsizetype at = 0;
    while (at < text.size()) {
        qsizetype marks = 0;
        // The whole run is counted before anything is written, because its length decides the
        // output: one mark gives nothing, two or three give one. At the end of the text `sliced`
        // yields an empty view, which ends the count.
        while (text.sliced(at + marks * MODIFIED_MARK.size()).startsWith(MODIFIED_MARK)) {
            ++marks;
        }
        if (marks == 0) {
            shown += text[at++];
            continue;
        }
        shown += MODIFIED_MARK.toString().repeated(marks / 2);
        at += marks * MODIFIED_MARK.size();
    }
    return shown;
}

QString WindowListItemText(qsizetype index, const QString& title) {
    QString shown = ShownWindowTitle(title);
    // Doubled before the number is put in front, so that the accelerator's own "&" stays single.
    shown.replace(QLatin1Char('&'), QLatin1String("&&"));
    const QString number = QString::number(index + 1);
    // Index 8 gives "&9 " and the title, index 9 gives "10 " and the title.
    return (index < NUMBERED_BY_DIGIT ? QLatin1Char('&') + number : number) + QLatin1Char(' ') +
           shown;
}
