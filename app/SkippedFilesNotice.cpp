// SPDX-License-Identifier: GPL-3.0-or-later
#include "SkippedFilesNotice.h"

#include "CountText.h"
#include "NewChild.h"

namespace {

QString Summary(std::size_t count) {
    return QString::fromStdString(CountedText(count, "file skipped", "files skipped"));
}

QString Details(const std::vector<CSkippedFile>& skipped) {
    QStringList lines;
    lines.append(QStringLiteral("These message files are damaged or cannot be read, so the "
                                "browser does not list them:"));
    const std::size_t listed = std::min(skipped.size(), CSkippedFilesNotice::LISTED_FILES);
    for (std::size_t i = 0; i < listed; ++i) {
        lines.append(QStringLiteral("%1: %2").arg(PathText(skipped[i].m_strPath),
                                                  QString::fromLocal8Bit(skipped[i].m_strReason)));
    }
    if (skipped.size() > listed)
        lines.append(QStringLiteral("and %1 more.")
                         .arg(QString::fromStdString(GroupedCount(skipped.size() - listed))));
    lines.append(QString());
    lines.append(QStringLiteral("\"quorvine-export scan\", run in the same working directory, "
                                "lists every one of them with its reason."));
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
