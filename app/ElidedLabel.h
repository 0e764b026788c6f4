// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLabel>

// A pane of the status bar whose text ends in "..." when the pane is
// narrower than the text, instead of asking for the text's width: the bar
// then shares what width the main window has among its panes, none pushed
// over another or out of the window, and the window never widens itself to
// fit a long text. text() stays the whole text.
class CElidedLabel : public QLabel {
    Q_OBJECT

public:
    explicit CElidedLabel(QWidget* parent = nullptr);

    // Room for the dots alone.
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Where the text begins after the frame and the margin.
    [[nodiscard]] int Indent() const;
};
