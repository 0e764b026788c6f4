// SPDX-License-Identifier: GPL-3.0-or-later
#include "StatusBar.h"

#include "AppTexts.h"
#include "CountText.h"
#include "ElidedLabel.h"
#include "ListSummary.h"
#include "ReadingMailText.h"
#include "StatusState.h"

#include <QFontMetrics>
#include <QLabel>
#include <QToolButton>

namespace {

// Lays out the status bar and keeps its panes up to date: message, reading progress with a stop
// button, list summary and three lock-key indicators. The constructor builds all panes as children
// of the bar, so Qt deletes them with it. Setters then write straight into the labels, and the
// getters read the labels back, so no second copy of a text is kept. The idle text comes from the
// borrowed status state, which must outlive the bar.
constexpr const char* CAPS_TEXT = "CAP";
constexpr const char* NUM_TEXT = "NUM";
constexpr const char* SCROLL_TEXT = "SCRL";

void ShowIndicator(QLabel* pane, const char* text, bool on) {
    pane->setText(on ? QString::fromLatin1(text) : QString());
}

} // namespace

CStatusBar::CStatusBar(const CStatusState& status, QWidget* parent)
    : QStatusBar(parent), m_status(status) {
    setObjectName(QStringLiteral("statusBar"));
    setSizeGripEnabled(true);
    // The texts share the bar's width: each shortened, never over another.
    m_message = new CElidedLabel(this);
    m_message->setObjectName(QStringLiteral("messagePane"));
    // The stretch factor of 1 gives this pane the spare width; the progress pane and the button
    // are added without one.
    addWidget(m_message, 1);
    m_progress = new CElidedLabel(this);
    m_progress->setObjectName(QStringLiteral("progressPane"));
    addWidget(m_progress);
    m_stop = new QToolButton(this);
    m_stop->setObjectName(QStringLiteral("stopButton"));
    m_stop->setText(QString::fromLatin1(STOP_TEXT));
    m_stop->setToolTip(QString::fromLatin1(STOP_TIP));
    m_stop->setAutoRaise(false);
    // Clicking the button must not take the keyboard focus from the window's content.
    m_stop->setFocusPolicy(Qt::NoFocus);
    addWidget(m_stop);
    // Must follow the creation of both the progress pane and the button, since ShowProgress uses
    // the two pointers.
    ShowProgress(false);
    m_list = new CElidedLabel(this);
    m_list->setObjectName(QStringLiteral("listPane"));
    m_list->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_list->setToolTip(QString::fromLatin1(LIST_PANE_TIP));
    m_list->hide();
    addPermanentWidget(m_list);
    m_caps = AddIndicator(QString::fromLatin1(CAPS_TEXT));
    m_num = AddIndicator(QString::fromLatin1(NUM_TEXT));
    m_scroll = AddIndicator(QString::fromLatin1(SCROLL_TEXT));
    // Qt reports an empty message when a temporary one is cleared or times out; the idle text is
    // fetched at that moment, so it reflects the current state.
    connect(this, &QStatusBar::messageChanged, this, [this](const QString& message) {
        if (message.isEmpty()) {
            SetWindowText(QString::fromLocal8Bit(m_status.IdleText()));
        }
    });
}

QLabel* CStatusBar::AddIndicator(const QString& text) {
    auto* pane = new QLabel(this);
    pane->setTextFormat(Qt::PlainText);
    pane->setAlignment(Qt::AlignCenter);
    pane->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // The pane keeps the width of its text while the text is hidden.
    const int margin = 2 * pane->fontMetrics().horizontalAdvance(QLatin1Char(' '));
    // Text, one space on either side and both frame edges: with a text of 24 pixels, a space of 4
    // and a frame of 1, the width is 24 + 8 + 2 = 34. Being fixed, it keeps the neighbours from
    // shifting when a lock key toggles.
    pane->setFixedWidth(pane->fontMetrics().horizontalAdvance(text) + margin +
                        2 * pane->frameWidth());
    addPermanentWidget(pane);
    return pane;
}

void CStatusBar::SetWindowText(const QString& text) {
    m_message->setText(text);
}

QString CStatusBar::GetWindowText() const {
    return m_message->text();
}

void CStatusBar::SetLockKeys(const CLockKeys& keys) {
    ShowIndicator(m_caps, CAPS_TEXT, keys.m_bCapsLock);
    ShowIndicator(m_num, NUM_TEXT, keys.m_bNumLock);
    ShowIndicator(m_scroll, SCROLL_TEXT, keys.m_bScrollLock);
}

void CStatusBar::SetListSummary(const QString& text) {
    m_list->setText(text);
    // An empty summary hides the pane, so no empty frame is left in the bar.
    m_list->setVisible(!text.isEmpty());
}

QString CStatusBar::ListSummary() const {
    return m_list->text();
}

void CStatusBar::ShowProgress(bool shown) {
    // Each call resets the text, so showing the pane again starts from the opening text and not
    // from the last count.
    m_progress->setText(shown ? QString::fromLatin1(READING_MAIL_START) : QString());
    m_progress->setVisible(shown);
    m_stop->setVisible(shown);
}

void CStatusBar::SetProgress(std::size_t done, const std::optional<std::size_t>& total) {
    // Changes only the text; the pane becomes visible through ShowProgress(true), which has to
    // come first or it would overwrite this count.
    m_progress->setText(QString::fromStdString(ReadingMailText(done, total)));
}

QString CStatusBar::ProgressText() const {
    return m_progress->text();
}

// Gives an empty string both for a lock key that is off and for an id that is not an indicator.
QString CStatusBar::IndicatorText(ECommandId id) const {
    switch (id) {
    case ID_INDICATOR_CAPS:
        return m_caps->text();
    case ID_INDICATOR_NUM:
        return m_num->text();
    case ID_INDICATOR_SCRL:
        return m_scroll->text();
    default:
        return {};
    }
}
