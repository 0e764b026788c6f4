// SPDX-License-Identifier: GPL-3.0-or-later
#include "SkippedFilesNotice.h"

CSkippedFilesNotice::CSkippedFilesNotice(QWidget* parent) : QLabel(parent) {
    setObjectName(QStringLiteral("skippedFilesNotice"));
    setTextFormat(Qt::PlainText);
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    hide();
}

void CSkippedFilesNotice::SetPane(const CSkippedPane& pane) {
    if (pane.m_strText.empty()) {
        clear();
        setToolTip(QString());
        setAccessibleDescription(QString());
        hide();
        return;
    }
    const QString details = QString::fromStdString(pane.m_strDetails);
    setText(QString::fromStdString(pane.m_strText));
    // Paths may hold "<": the tooltip is always rich text with the details
    // escaped, never left to guess; its lines and indents stay as they are.
    setToolTip(QLatin1String("<qt><div style=\"white-space:pre-wrap\">") + details.toHtmlEscaped() +
               QLatin1String("</div>"));
    setAccessibleDescription(details);
    show();
}
