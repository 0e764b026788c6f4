// SPDX-License-Identifier: GPL-3.0-or-later
#include "PaintedChildWnd.h"

#include "CellHeightFont.h"
#include "DesktopColours.h"
#include "PaintedClient.h"
#include "PaintedClientAccessible.h"

#include <QEvent>
#include <QPainter>
#include <QResizeEvent>

// Gives a painted window its client widget and handles that widget's paint and resize events in an
// event filter, which passes them to the derived window's OnPaint and OnSize. CreateClient has to
// run before the controls are made, since they are put into the widget it returns.
CPaintedChildWnd::CPaintedChildWnd(QWidget* parent)
    : QMdiSubWindow(parent), m_font(CellHeightFont(QStringLiteral("Arial"), 16)) {}

void CPaintedChildWnd::SetControlId(QWidget& control, int id) {
    control.setProperty(CONTROL_ID, id);
}

QWidget* CPaintedChildWnd::CreateClient() {
    CPaintedClientAccessible::InstallFactory();
    m_pClient = new CPaintedClient([this] { return PaintedTexts(); });
    // Qt need not clear the widget first, because the filter fills its whole rectangle at every
    // paint.
    m_pClient->setAttribute(Qt::WA_OpaquePaintEvent);
    m_pClient->installEventFilter(this);
    return m_pClient;
}

bool CPaintedChildWnd::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_pClient) {
        if (event->type() == QEvent::Paint) {
            QPainter painter(m_pClient);
            painter.fillRect(m_pClient->rect(), PaintedGround(m_pClient->palette()));
            OnPaint(painter);
            return true;
        }
        // Unlike a paint, a resize is not consumed: it goes on to the base class and the widget.
        if (event->type() == QEvent::Resize) {
            const QSize size = static_cast<QResizeEvent*>(event)->size();
            OnSize(size.width(), size.height());
        }
    }
    return QMdiSubWindow::eventFilter(watched, event);
}
