#include "MessageListView.h"

#include "GlyphDelegate.h"
#include "MessageList.h"
#include "MessageListModel.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <algorithm>

CMessageListView::CMessageListView(CMessageList& list, QWidget* parent)
    : QListView(parent), m_list(list), m_pModel(new CMessageListModel(list, this)),
      m_pDelegate(new CGlyphDelegate(list, this)) {
    setModel(m_pModel);
    setItemDelegate(m_pDelegate);
    setUniformItemSizes(true);
    setLayoutMode(QListView::SinglePass);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The list's selection is drawn by the delegate; Qt's own stays empty.
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setDragEnabled(false);
    // Only the user's own moves scroll; a line put in above the selection
    // leaves the view where it is.
    setAutoScroll(false);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    QPalette colours = palette();
    colours.setColor(QPalette::Base, Qt::white);
    colours.setColor(QPalette::WindowText, Qt::black); // the border
    setPalette(colours);
    connect(m_pModel, &CMessageListModel::selectedLineChanged, this,
            &CMessageListView::FollowSelection);
}

void CMessageListView::SetDrawFont(const QFont& font) {
    m_pDelegate->SetDrawFont(font);
    viewport()->update();
}

int CMessageListView::GetTopIndex() const {
    return verticalScrollBar()->value();
}

void CMessageListView::SetTopIndex(int index) {
    // New lines count only once the view has laid them out.
    executeDelayedItemsLayout();
    verticalScrollBar()->setValue(index);
}

void CMessageListView::keyPressEvent(QKeyEvent* event) {
    const int current = m_list.GetCurSel();
    const int page = std::max<int>(m_list.VisibleLineCount(), 1);
    switch (event->key()) {
    case Qt::Key_Up:
        SelectLine(current < 0 ? 0 : current - 1);
        break;
    case Qt::Key_Down:
        SelectLine(current + 1);
        break;
    case Qt::Key_PageUp:
        SelectLine(current < 0 ? 0 : current - (page - 1));
        break;
    case Qt::Key_PageDown:
        SelectLine(current < 0 ? 0 : current + (page - 1));
        break;
    case Qt::Key_Home:
        SelectLine(0);
        break;
    case Qt::Key_End:
        SelectLine(m_list.GetCount() - 1);
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (current >= 0)
            emit lineOpened();
        break;
    default:
        QListView::keyPressEvent(event);
        return;
    }
    event->accept();
}

void CMessageListView::mousePressEvent(QMouseEvent* event) {
    setFocus(Qt::MouseFocusReason);
    if (event->button() == Qt::LeftButton)
        SelectAt(event->position().toPoint());
    event->accept();
}

void CMessageListView::mouseMoveEvent(QMouseEvent* event) {
    // Dragging with the button held moves the selection, as in a list box.
    if (event->buttons() & Qt::LeftButton)
        SelectAt(event->position().toPoint());
    event->accept();
}

void CMessageListView::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
}

void CMessageListView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    const QModelIndex hit = indexAt(event->position().toPoint());
    if (!hit.isValid())
        return;
    m_list.SetCurSel(hit.row());
    event->accept();
    emit lineOpened();
}

void CMessageListView::resizeEvent(QResizeEvent* event) {
    QListView::resizeEvent(event);
    m_list.SetClientHeight(viewport()->height());
}

void CMessageListView::SelectLine(int row) {
    if (m_list.GetCount() == 0)
        return;
    row = std::clamp(row, 0, m_list.GetCount() - 1);
    m_list.SetCurSel(row);
    scrollTo(m_pModel->index(row), QAbstractItemView::EnsureVisible);
}

void CMessageListView::SelectAt(const QPoint& position) {
    const QModelIndex hit = indexAt(position);
    if (hit.isValid())
        m_list.SetCurSel(hit.row());
}

void CMessageListView::keyboardSearch(const QString& search) {
    // Qt finds the line and makes it current; the list's selection follows.
    QListView::keyboardSearch(search);
    const QModelIndex found = currentIndex();
    if (found.isValid() && found.row() != m_list.GetCurSel())
        SelectLine(found.row());
}

void CMessageListView::FollowSelection(int current) {
    // Only the current index moves, for assistive technology: Qt's own
    // selection stays empty.
    selectionModel()->setCurrentIndex(current >= 0 ? m_pModel->index(current) : QModelIndex(),
                                      QItemSelectionModel::NoUpdate);
}
