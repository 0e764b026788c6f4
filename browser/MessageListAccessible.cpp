// SPDX-License-Identifier: GPL-3.0-or-later
#include "MessageListAccessible.h"

#include "LineAccessible.h"
#include "MessageList.h"
#include "MessageListModel.h"
#include "MessageListView.h"

#include <vector>

namespace {

// Qt calls this for any object that needs an interface; null for other classes lets it go on to
// the next factory.
QAccessibleInterface* Factory(const QString& /*className*/, QObject* object) {
    if (auto* view = qobject_cast<CMessageListView*>(object))
        return new CMessageListAccessible(view);
    return nullptr;
}

} // namespace

CMessageListAccessible::CMessageListAccessible(CMessageListView* view)
    : QAccessibleWidget(view, QAccessible::Tree) {
    const CMessageListModel* model = view->Model();
    // The lambdas hold this, but their context object is the view, so Qt would cut the connections
    // only when the view goes. They are kept here for the destructor to cut in case the interface
    // goes first. Qt's last row is inclusive: rows 3 to 5 arrive as first 3, count 3.
    m_followed = {
        QObject::connect(model, &QAbstractItemModel::rowsInserted, view,
                         [this](const QModelIndex&, int first, int last) {
                             LinesInserted(first, last - first + 1);
                         }),
        QObject::connect(model, &QAbstractItemModel::rowsRemoved, view,
                         [this](const QModelIndex&, int first, int last) {
                             LinesRemoved(first, last - first + 1);
                         }),
        QObject::connect(model, &QAbstractItemModel::modelReset, view, [this] { Reset(); }),
        QObject::connect(model, &QAbstractItemModel::dataChanged, view,
                         [this](const QModelIndex& changed) { LineChanged(changed.row()); }),
    };
}

CMessageListAccessible::~CMessageListAccessible() {
    for (const QMetaObject::Connection& followed : m_followed)
        QObject::disconnect(followed);
    // The items were registered with Qt, which owns them from then on, so they are deleted through
    // their ids.
    for (const QAccessible::Id id : std::as_const(m_items))
        QAccessible::deleteAccessibleInterface(id);
}

void CMessageListAccessible::InstallFactory() {
    // A local static is set up once, so repeated calls install the factory a single time.
    static const bool installed = [] {
        QAccessible::installFactory(&Factory);
        return true;
    }();
    (void)installed;
}

CMessageListView* CMessageListAccessible::View() const {
    // The cast holds because the constructor takes no other kind of widget.
    return static_cast<CMessageListView*>(widget());
}

const CMessageList& CMessageListAccessible::List() const {
    return View()->List();
}

QAccessible::Role CMessageListAccessible::role() const {
    return QAccessible::Tree;
}

QString CMessageListAccessible::text(QAccessible::Text t) const {
    // The notice stands where the lines would: a reader hears it with the
    // list.
    if (t == QAccessible::Description && !View()->Notice().isEmpty())
        return View()->Notice();
    return QAccessibleWidget::text(t);
}

int CMessageListAccessible::childCount() const {
    return List().GetCount();
}

QAccessibleInterface* CMessageListAccessible::child(int index) const {
    if (index < 0 || index >= childCount())
        return nullptr;
    // An item made earlier is handed out again, so a row has at most one item.
    auto found = m_items.constFind(index);
    if (found != m_items.constEnd())
        return QAccessible::accessibleInterface(*found);
    auto* item = new CLineAccessible(const_cast<CMessageListAccessible*>(this), index);
    // The id is what m_items keeps; the same item is found by it on the next call. m_items is
    // mutable because Qt declares child() const.
    m_items.insert(index, QAccessible::registerAccessibleInterface(item));
    return item;
}

int CMessageListAccessible::indexOfChild(const QAccessibleInterface* child) const {
    // Role and parent are checked before the cast below: an item of another list, or a child that
    // is no tree item, answers -1.
    if (child == nullptr || child->role() != QAccessible::TreeItem || child->parent() != this)
        return -1;
    return static_cast<const CLineAccessible*>(child)->Row();
}

QAccessibleInterface* CMessageListAccessible::childAt(int x, int y) const {
    const CMessageListView* view = View();
    // Qt gives screen coordinates, while indexAt() wants those of the viewport.
    const QModelIndex hit = view->indexAt(view->viewport()->mapFromGlobal(QPoint(x, y)));
    return hit.isValid() ? child(hit.row()) : nullptr;
}

QAccessibleInterface* CMessageListAccessible::focusChild() const {
    // The keyboard focus stays on the view itself, so the selected line stands for the focused
    // child, and only while the view has the focus.
    const int selected = List().GetCurSel();
    return View()->hasFocus() && selected >= 0 ? child(selected) : nullptr;
}

void CMessageListAccessible::MoveItems(const std::function<int(int)>& shift) {
    // The moved items go into a new map: shifting row 3 to 4 in place would overwrite the item
    // still waiting at 4.
    QHash<int, QAccessible::Id> moved;
    std::vector<QAccessible::Id> gone;
    for (auto it = m_items.constBegin(); it != m_items.constEnd(); ++it) {
        const int row = shift(it.key());
        if (row < 0) {
            gone.push_back(it.value());
            continue;
        }
        static_cast<CLineAccessible*>(QAccessible::accessibleInterface(it.value()))->SetRow(row);
        moved.insert(row, it.value());
    }
    // The new map is in place before any event goes out, so a reader that calls back into child()
    // meets no item that is about to be deleted.
    m_items.swap(moved);
    for (const QAccessible::Id id : gone) {
        QAccessibleEvent destroyed(QAccessible::accessibleInterface(id),
                                   QAccessible::ObjectDestroyed);
        // The event needs a live interface, so it is sent before the item is deleted.
        QAccessible::updateAccessibility(&destroyed);
        QAccessible::deleteAccessibleInterface(id);
    }
}

void CMessageListAccessible::LinesInserted(int first, int count) {
    MoveItems([=](int row) { return row >= first ? row + count : row; });
    // One word for the whole batch: a group of thousands opens at once.
    QAccessibleEvent reordered(this, QAccessible::ObjectReorder);
    QAccessible::updateAccessibility(&reordered);
}

void CMessageListAccessible::LinesRemoved(int first, int count) {
    // With first 3 and count 2, row 2 stays, rows 3 and 4 answer -1, and row 5 becomes 3.
    MoveItems([=](int row) {
        if (row < first)
            return row;
        return row < first + count ? -1 : row - count;
    });
    QAccessibleEvent reordered(this, QAccessible::ObjectReorder);
    QAccessible::updateAccessibility(&reordered);
}

void CMessageListAccessible::Reset() {
    // After a reset no row is known to hold the line it held before, so every item goes and new
    // ones are made on request.
    MoveItems([](int) { return -1; });
    QAccessibleEvent reordered(this, QAccessible::ObjectReorder);
    QAccessible::updateAccessibility(&reordered);
}

void CMessageListAccessible::LineChanged(int row) {
    // A line without an item has not been asked about, so nothing is told and no item is made for
    // it.
    auto found = m_items.constFind(row);
    if (found == m_items.constEnd())
        return;
    auto* item = static_cast<CLineAccessible*>(QAccessible::accessibleInterface(*found));
    const QAccessible::State changed = item->ChangedStates();
    // The model also reports a row as changed when the selection moves, so an event goes out only
    // for a changed expanded or checked state.
    if (changed.expanded || changed.checked) {
        QAccessibleStateChangeEvent event(item, changed);
        QAccessible::updateAccessibility(&event);
    }
}
