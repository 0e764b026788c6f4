// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAccessibleInterface>

class CPaintedClientAccessible;

// One painted text of a painted window's client area to assistive
// technology: a label that reads the text painted there now.
class CPaintedTextAccessible : public QAccessibleInterface {
public:
    CPaintedTextAccessible(CPaintedClientAccessible* client, int index)
        : m_pClient(client), m_nIndex(index) {}

    [[nodiscard]] bool isValid() const override;
    [[nodiscard]] QObject* object() const override { return nullptr; }
    [[nodiscard]] QWindow* window() const override;
    [[nodiscard]] QAccessibleInterface* focusChild() const override { return nullptr; }
    [[nodiscard]] QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    [[nodiscard]] QAccessibleInterface* parent() const override;
    [[nodiscard]] QAccessibleInterface* child(int) const override { return nullptr; }
    [[nodiscard]] int childCount() const override { return 0; }
    [[nodiscard]] int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    [[nodiscard]] QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString&) override {}
    [[nodiscard]] QRect rect() const override;
    [[nodiscard]] QAccessible::Role role() const override { return QAccessible::StaticText; }
    [[nodiscard]] QAccessible::State state() const override;

    // Which of the client's painted texts this is.
    [[nodiscard]] int Index() const { return m_nIndex; }

private:
    CPaintedClientAccessible* m_pClient;
    int m_nIndex;
};
