// SPDX-License-Identifier: GPL-3.0-or-later
#include "PaintedClientAccessible.h"

#include "PaintedClient.h"
#include "PaintedTextAccessible.h"

namespace {

// Presents a painted client to assistive technology as its real controls followed by its painted
// texts. Qt gets the interface from the factory, and the interface asks the client afresh for its
// texts at every call. Text items are made on demand and kept by id until the destructor. With 3
// controls and 2 texts, child(4) is text 1.
QAccessibleInterface* Factory(const QString& /*className*/, QObject* object) {
    if (auto* client = qobject_cast<CPaintedClient*>(object))
        return new CPaintedClientAccessible(client);
    return nullptr;
}

} // namespace

CPaintedClientAccessible::CPaintedClientAccessible(CPaintedClient* client)
    : QAccessibleWidget(client, QAccessible::Pane) {}

CPaintedClientAccessible::~CPaintedClientAccessible() {
    // The items are registered with Qt, so they are deleted through their ids.
    for (const QAccessible::Id id : m_texts)
        QAccessible::deleteAccessibleInterface(id);
}

void CPaintedClientAccessible::InstallFactory() {
    // A static's initialiser runs once, so further calls install nothing.
    static const bool installed = [] {
        QAccessible::installFactory(&Factory);
        return true;
    }();
    (void)installed;
}

std::vector<CPaintedText> CPaintedClientAccessible::Texts() const {
    return static_cast<const CPaintedClient*>(widget())->PaintedTexts();
}

QPoint CPaintedClientAccessible::ScreenOrigin() const {
    return widget()->mapToGlobal(QPoint(0, 0));
}

int CPaintedClientAccessible::ControlCount() const {
    return QAccessibleWidget::childCount();
}

int CPaintedClientAccessible::childCount() const {
    return ControlCount() + static_cast<int>(Texts().size());
}

QAccessibleInterface* CPaintedClientAccessible::child(int index) const {
    const int controls = ControlCount();
    if (index < controls)
        return QAccessibleWidget::child(index);
    const int text = index - controls;
    if (text >= static_cast<int>(Texts().size()))
        return nullptr;
    // Items are made in order, so that an item's place in m_texts equals its index: asking for
    // text 1 first makes items 0 and 1. Items stay when the texts become fewer, and serve again
    // when they return.
    while (static_cast<int>(m_texts.size()) <= text) {
        auto* item = new CPaintedTextAccessible(const_cast<CPaintedClientAccessible*>(this),
                                                static_cast<int>(m_texts.size()));
        m_texts.push_back(QAccessible::registerAccessibleInterface(item));
    }
    return QAccessible::accessibleInterface(m_texts[static_cast<std::size_t>(text)]);
}

int CPaintedClientAccessible::indexOfChild(const QAccessibleInterface* child) const {
    // The cast relies on these tests: a static text without an object whose parent is this
    // interface is one of its own items.
    if (child != nullptr && child->role() == QAccessible::StaticText &&
        child->object() == nullptr && child->parent() == this)
        return ControlCount() + static_cast<const CPaintedTextAccessible*>(child)->Index();
    return QAccessibleWidget::indexOfChild(child);
}
