// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PaintedText.h"

#include <QAccessibleWidget>
#include <vector>

class CPaintedClient;

// A painted window's client area to assistive technology: its controls, as
// Qt gives them, then a label for each text painted on it (the viewer's
// message identifier and date), so that a screen reader reads everything
// the window shows.
class CPaintedClientAccessible : public QAccessibleWidget {
public:
    explicit CPaintedClientAccessible(CPaintedClient* client);
    ~CPaintedClientAccessible() override;
    CPaintedClientAccessible(const CPaintedClientAccessible&) = delete;
    CPaintedClientAccessible& operator=(const CPaintedClientAccessible&) = delete;

    // Makes Qt ask this class for every CPaintedClient; once is enough.
    static void InstallFactory();

    [[nodiscard]] int childCount() const override;
    [[nodiscard]] QAccessibleInterface* child(int index) const override;
    [[nodiscard]] int indexOfChild(const QAccessibleInterface* child) const override;

    // The texts painted now, and where the client stands on the screen.
    [[nodiscard]] std::vector<CPaintedText> Texts() const;
    [[nodiscard]] QPoint ScreenOrigin() const;

private:
    [[nodiscard]] int ControlCount() const;

    // One item per painted text, made as a reader asks for it.
    mutable std::vector<QAccessible::Id> m_texts;
};
