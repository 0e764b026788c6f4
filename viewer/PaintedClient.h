// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PaintedText.h"

#include <QWidget>
#include <functional>
#include <vector>

// The client area of a painted window (PaintedChildWnd.h): a plain widget
// that the window paints, of a class of its own so that assistive
// technology is given the texts painted on it (PaintedClientAccessible.h).
class CPaintedClient : public QWidget {
    Q_OBJECT

public:
    using CTexts = std::function<std::vector<CPaintedText>()>;

    // texts tells what is painted now.
    explicit CPaintedClient(CTexts texts, QWidget* parent = nullptr);

    [[nodiscard]] std::vector<CPaintedText> PaintedTexts() const;

private:
    CTexts m_texts;
};
