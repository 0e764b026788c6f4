// SPDX-License-Identifier: GPL-3.0-or-later
#include "SkippedFilesNotice.h"

#include "AppTexts.h"
#include "CountText.h"
#include "NewChild.h"

namespace {

QString Summary(std::size_t count) {
    return QString::fromStdString(CountedText(count, SKIPPED_FILE, SKIPPED_FILES));
}

QString Details(const std::vector<CSkippedFile>& skipped) {
    QStringList lines;
    lines.append(QString::fromLatin1(SKIPPED_FILES_INTRO));
    const std::size_t listed = std::min(skipped.size(), CSkippedFilesNotice::LISTED_FILES);
    for (std::size_t i = 0; i < listed; ++i) {
        lines.append(QStringLiteral("%1: %2").arg(PathText(skipped[i].m_strPath),
                                                  QString::fromLocal8Bit(skipped[i].m_strReason)));
    }
    if (skipped.size() > listed)
        lines.append(QString::fromLatin1(SKIPPED_FILES_MORE)
                         .arg(QString::fromStdString(GroupedCount(skipped.size() - listed))));
    lines.append(QString());
    lines.append(QString::fromLatin1(SKIPPED_FILES_HINT));
    return lines.join(QLatin1Char('\n'));
}

} // namespace

CSkippedFilesNotice::CSkippedFilesNotice(QWidget* parent) : QLabel(parent) {
    setObjectName(QStringLiteral("skippedFilesNotice"));
    setTextFormat(Qt::PlainText);
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    hide();
}

void CSkippedFilesNotice::SetSkippedFiles(const std::vector<CSkippedFile>& skipped) {
    if (skipped.empty()) {
        clear();
        setToolTip(QString());
        hide();
        return;
    }
    const QString details = Details(skipped);
    setText(Summary(skipped.size()));
    // Paths may hold "<": the tooltip is always rich text with the details
    // escaped, never left to guess.
    QString tip = details.toHtmlEscaped();
    tip.replace(QLatin1Char('\n'), QLatin1String("<br>"));
    setToolTip(QLatin1String("<qt>") + tip);
    setAccessibleDescription(details);
    show();
}
