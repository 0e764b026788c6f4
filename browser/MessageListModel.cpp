// SPDX-License-Identifier: GPL-3.0-or-later
#include "MessageListModel.h"

#include "LineSpeech.h"
#include "MessageList.h"
#include "Win1252.h"

namespace {

// Line texts are kept in Windows-1252 and converted here; the speech texts go through FromUtf8
// instead, with no such step.
QString Text(const CListLine& line) {
    const std::string text = Win1252ToUtf8(line.m_strText);
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString FromUtf8(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

CMessageListModel::CMessageListModel(CMessageList& list, QObject* parent)
    : QAbstractListModel(parent), m_list(list) {
    // From here on the list reports its changes to this model; the destructor takes the pointer
    // back, as the list lives longer.
    m_list.SetObserver(this);
}

CMessageListModel::~CMessageListModel() {
    m_list.SetObserver(nullptr);
}

QModelIndex CMessageListModel::index(int row, int column, const QModelIndex& parent) const {
    // The view asks for every row's index each time it lays the list out:
    // made here without the default's calls for the counts.
    const bool valid = row >= 0 && row < m_list.GetCount() && column == 0 && !parent.isValid();
    return valid ? createIndex(row, 0) : QModelIndex();
}

int CMessageListModel::rowCount(const QModelIndex& parent) const {
    // The rows are flat for Qt: a valid parent is itself a line and has none below it, whatever
    // its depth in the tree.
    return parent.isValid() ? 0 : m_list.GetCount();
}

QVariant CMessageListModel::data(const QModelIndex& index, int role) const {
    // An index that is out of range or belongs to another model gets an empty value, so the line
    // lookup below stays within the list.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const CListLine& line = *m_list.GetItemData(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return Text(line);
    case Qt::AccessibleTextRole:
        return FromUtf8(Speech(line).m_strName);
    case Qt::AccessibleDescriptionRole:
        return FromUtf8(Speech(line).m_strDescription);
    case LINE_ROLE:
        // This is the list's own line, not a copy: the pointer is good only while the line stays
        // in the list.
        return QVariant::fromValue(static_cast<const void*>(&line));
    default:
        return {};
    }
}

CLineSpeech CMessageListModel::Speech(const CListLine& line) const {
    // The last line is read too, so the list must not be empty; it never is when line is one of
    // its own.
    return LineSpeech(line, *m_list.GetItemData(m_list.GetCount() - 1));
}

Qt::ItemFlags CMessageListModel::flags(const QModelIndex& index) const {
    // Rows are not selectable for Qt, because the list keeps the selection itself and tells of it
    // through SelectedLineChanged.
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemNeverHasChildren : Qt::NoItemFlags;
}

void CMessageListModel::OnLinesAboutToBeInserted(int first, int count) {
    // Qt wants this before the lines go in and endInsertRows() after, with an inclusive last row:
    // first 4 and count 3 give rows 4 to 6.
    beginInsertRows({}, first, first + count - 1);
}

void CMessageListModel::OnLinesInserted() {
    endInsertRows();
}

void CMessageListModel::OnLinesAboutToBeRemoved(int first, int count) {
    beginRemoveRows({}, first, first + count - 1);
}

void CMessageListModel::OnLinesRemoved() {
    endRemoveRows();
}

void CMessageListModel::OnAboutToReset() {
    beginResetModel();
}

void CMessageListModel::OnReset() {
    endResetModel();
}

void CMessageListModel::OnLineChanged(int index) {
    RowChanged(index);
}

void CMessageListModel::OnSelectionChanged(int previous, int current) {
    // previous may name a line that is gone, or one that moved into its
    // place: drawing that one again does no harm.
    RowChanged(previous);
    RowChanged(current);
    emit SelectedLineChanged(current);
}

void CMessageListModel::RowChanged(int row) {
    // Either row of a selection change can be -1, and the previous one can lie past the end after
    // a removal; both are passed over here.
    if (row >= 0 && row < m_list.GetCount()) {
        const QModelIndex changed = index(row);
        emit dataChanged(changed, changed);
    }
}
