// SPDX-License-Identifier: GPL-3.0-or-later
#include "MessageListView.h"

#include "GlyphDelegate.h"
#include "LineGlyphs.h"
#include "MessageList.h"
#include "MessageListAccessible.h"
#include "MessageListModel.h"
#include "ScrollRule.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollBar>
#include <QToolTip>
#include <algorithm>
#include <optional>

CMessageListView::CMessageListView(CMessageList& list, QWidget* parent)
    : QListView(parent), m_list(list), m_pModel(new CMessageListModel(list, this)),
      m_pDelegate(new CGlyphDelegate(list, this)) {
    // Before the model is set: Qt makes the view's interface at its first
    // event, and the view keeps the one it got.
    CMessageListAccessible::InstallFactory();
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
    // The border in the list's text colour, on a ground that follows the
    // desktop's Base.
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, colours.color(QPalette::Text));
    setPalette(colours);
    connect(m_pModel, &CMessageListModel::SelectedLineChanged, this,
            &CMessageListView::FollowSelection);
}

void CMessageListView::SetNotice(const QString& text) {
    if (m_pNotice == nullptr) {
        // Made at the first call and owned by the viewport, which puts it on top of the lines and
        // deletes it.
        m_pNotice = new QLabel(viewport());
        m_pNotice->setObjectName(QStringLiteral("storeNotice"));
        m_pNotice->setTextFormat(Qt::PlainText); // paths are never markup
        m_pNotice->setWordWrap(true);
        m_pNotice->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        m_pNotice->setMargin(8);
        m_pNotice->setTextInteractionFlags(Qt::TextSelectableByMouse);
    }
    m_pNotice->setText(text);
    m_pNotice->setGeometry(viewport()->rect());
    m_pNotice->setVisible(!text.isEmpty());
}

QString CMessageListView::Notice() const {
    // isHidden() is about the label itself, whereas isVisible() would also be false while the
    // window is not yet shown.
    return m_pNotice != nullptr && !m_pNotice->isHidden() ? m_pNotice->text() : QString();
}

void CMessageListView::ShowSelected() {
    if (m_list.GetCurSel() >= 0)
        ShowLine(m_list.GetCurSel());
}

void CMessageListView::ShowLine(int row) {
    // Qt's own scrollTo, scrolling by lines, walks every row of the list to
    // find where a line lies; all rows are of one height, so the top line
    // is worked out instead and a step costs the same in a long list.
    const int top = GetTopIndex();
    const int wanted = TopIndexShowing(top, VisibleLineCount(), row);
    if (wanted != top)
        SetTopIndex(wanted);
}

void CMessageListView::SetDrawFont(const QFont& font) {
    m_pDelegate->SetDrawFont(font);
    viewport()->update();
}

int CMessageListView::VisibleLineCount() const {
    return WholeLines(viewport()->height(), CGlyphDelegate::LINE_HEIGHT);
}

int CMessageListView::GetTopIndex() const {
    return verticalScrollBar()->value();
}

void CMessageListView::SetTopIndex(int index) {
    // New lines count only once the view has laid them out.
    executeDelayedItemsLayout();
    // The scroll bar limits the value to its range, so a line near the end may be in view without
    // becoming the first.
    verticalScrollBar()->setValue(index);
}

namespace {

// What a move with these modifiers does to the picked lines.
ESelectHow MoveHow(Qt::KeyboardModifiers modifiers) {
    return modifiers & Qt::ShiftModifier ? ESelectHow::Range : ESelectHow::Only;
}

// Shift wins when both keys are held: Ctrl+Shift+click selects a range and does not toggle.
ESelectHow ClickHow(Qt::KeyboardModifiers modifiers) {
    if (modifiers & Qt::ShiftModifier)
        return ESelectHow::Range;
    return modifiers & Qt::ControlModifier ? ESelectHow::Toggle : ESelectHow::Only;
}

// The command of a tree key, the keypad's keys included.
std::optional<CMessageListView::ECommand> TreeCommand(const QKeyEvent& event) {
    using ECommand = CMessageListView::ECommand;
    switch (event.key()) {
    case Qt::Key_Right:
        return ECommand::Right;
    case Qt::Key_Left:
        return ECommand::Left;
    case Qt::Key_Plus:
        return ECommand::Expand;
    case Qt::Key_Minus:
        return ECommand::Collapse;
    case Qt::Key_Asterisk:
        return ECommand::ExpandAll;
    case Qt::Key_Space:
        // With Ctrl the key is no tree command; it falls through to the Key_Space case in
        // keyPressEvent, which toggles the pick.
        return event.modifiers() & Qt::ControlModifier ? std::nullopt
                                                       : std::optional(ECommand::MarkClear);
    case Qt::Key_Delete:
        // Shift+Delete is the frame's key.
        return event.modifiers() & Qt::ShiftModifier ? std::nullopt
                                                     : std::optional(ECommand::Delete);
    default:
        return std::nullopt;
    }
}

} // namespace

void CMessageListView::keyPressEvent(QKeyEvent* event) {
    const int current = m_list.GetCurSel();
    const int page = std::max(VisibleLineCount(), 1);
    const ESelectHow how = MoveHow(event->modifiers());
    if (const auto tree = TreeCommand(*event)) {
        emit Command(*tree);
        event->accept();
        return;
    }
    switch (event->key()) {
    case Qt::Key_Up:
        SelectLine(current < 0 ? 0 : current - 1, how);
        break;
    case Qt::Key_Down:
        SelectLine(current + 1, how);
        break;
    case Qt::Key_PageUp:
        SelectLine(current < 0 ? 0 : current - (page - 1), how);
        break;
    case Qt::Key_PageDown:
        SelectLine(current < 0 ? 0 : current + (page - 1), how);
        break;
    case Qt::Key_Home:
        SelectLine(0, how);
        break;
    case Qt::Key_End:
        SelectLine(m_list.GetCount() - 1, how);
        break;
    case Qt::Key_Space: // with Ctrl: the selected line joins the picks or leaves them
        if (current >= 0)
            SelectLine(current, ESelectHow::Toggle);
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (current >= 0)
            emit LineOpened();
        break;
    default:
        QListView::keyPressEvent(event);
        return;
    }
    event->accept();
}

void CMessageListView::mousePressEvent(QMouseEvent* event) {
    setFocus(Qt::MouseFocusReason);
    event->accept();
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint position = event->position().toPoint();
    if (SelectAt(position, ClickHow(event->modifiers())))
        emit LinePressed(
            CGlyphDelegate::ColumnAt(position.x() - visualRect(indexAt(position)).left()));
}

// A Ctrl drag extends a range instead of toggling, because many move events arrive over one line
// and each would flip its pick again.
void CMessageListView::mouseMoveEvent(QMouseEvent* event) {
    // Dragging with the button held moves the selection, as in a list box.
    if (event->buttons() & Qt::LeftButton)
        (void)SelectAt(event->position().toPoint(), ClickHow(event->modifiers()) == ESelectHow::Only
                                                        ? ESelectHow::Only
                                                        : ESelectHow::Range);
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
    emit LineDoubleClicked();
}

void CMessageListView::resizeEvent(QResizeEvent* event) {
    QListView::resizeEvent(event);
    if (m_pNotice != nullptr)
        m_pNotice->setGeometry(viewport()->rect());
}

void CMessageListView::SelectLine(int row, ESelectHow how) {
    if (m_list.GetCount() == 0)
        return;
    row = std::clamp(row, 0, m_list.GetCount() - 1);
    ::SelectLine(m_list, row, how);
    ShowLine(row);
}

bool CMessageListView::SelectAt(const QPoint& position, ESelectHow how) {
    const QModelIndex hit = indexAt(position);
    if (!hit.isValid())
        return false;
    ::SelectLine(m_list, hit.row(), how);
    return true;
}

bool CMessageListView::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        const QString text = CutLineText(help->pos());
        if (text.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), text, viewport());
        return true;
    }
    return QListView::viewportEvent(event);
}

void CMessageListView::dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                                   const QList<int>& roles) {
    // A line that changed keeps its height. QListView's own handling lays
    // the whole list out again for each change, which made every mark and
    // every step of the selection cost the list's length; the item view's
    // draws the changed rows only.
    QAbstractItemView::dataChanged(topLeft, bottomRight, roles);
}

QString CMessageListView::CutLineText(const QPoint& position) const {
    const QModelIndex hit = indexAt(position);
    if (!hit.isValid())
        return {};
    const CListLine& line = *m_list.GetItemData(hit.row());
    const QString text = hit.data(Qt::DisplayRole).toString();
    const int right = CGlyphDelegate::TextLeft(LineGlyphs(line).size()) +
                      QFontMetrics(m_pDelegate->DrawFont()).horizontalAdvance(text);
    return right > viewport()->width() ? text : QString();
}

void CMessageListView::keyboardSearch(const QString& search) {
    // Qt finds the line and makes it current; the list's selection follows.
    QListView::keyboardSearch(search);
    const QModelIndex found = currentIndex();
    // Without a match the current index stays on the selected line, and selecting that again would
    // be needless.
    if (found.isValid() && found.row() != m_list.GetCurSel())
        SelectLine(found.row());
}

// Runs on the model's signal, after the list has changed. Moving the index does not call back into
// the list, so no loop arises.
void CMessageListView::FollowSelection(int current) {
    // Only the current index moves, for assistive technology: Qt's own
    // selection stays empty.
    selectionModel()->setCurrentIndex(current >= 0 ? m_pModel->index(current) : QModelIndex(),
                                      QItemSelectionModel::NoUpdate);
}
