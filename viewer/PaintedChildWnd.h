// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PaintedText.h"

#include <QFont>
#include <QMdiSubWindow>
#include <vector>

class QPainter;

// A child window of the main frame that paints its own client area, as the
// browser and the viewer do: a widget on a light grey ground whose controls
// use the windows' font (Arial in cells 16 pixels high) and carry their
// control ids (ResourceIds.h), so that they can be found by them.
class CPaintedChildWnd : public QMdiSubWindow {
    Q_OBJECT

public:
    // The client area; null until CreateClient.
    [[nodiscard]] QWidget* Client() const { return m_pClient; }

    // The property that holds a control's id.
    static constexpr const char* CONTROL_ID = "controlId";
    static void SetControlId(QWidget& control, int id);

protected:
    explicit CPaintedChildWnd(QWidget* parent = nullptr);

    // Makes the client area, painted and sized through OnPaint and OnSize.
    // The window puts its controls into it, then makes it its widget.
    QWidget* CreateClient();
    [[nodiscard]] const QFont& ClientFont() const { return m_font; }

    // Paints on the ground, already filled.
    virtual void OnPaint(QPainter& painter) = 0;
    // The client area is now cx by cy pixels.
    virtual void OnSize(int cx, int cy) = 0;
    // The texts OnPaint draws that no control shows, for assistive
    // technology; none unless the window says.
    [[nodiscard]] virtual std::vector<CPaintedText> PaintedTexts() const { return {}; }

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QFont m_font;
    QWidget* m_pClient = nullptr;
};
