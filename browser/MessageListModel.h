// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "LineListObserver.h"
#include "LineSpeech.h"

#include <QAbstractListModel>

class CListLine;
class CMessageList;

// The browser's lines as a Qt list model, one row per line, following every
// change of the list. Each row gives its text for display, what it says to
// assistive technology as its name and description (LineSpeech.h), and the
// line itself (LINE_ROLE); the delegate draws the row.
class CMessageListModel : public QAbstractListModel, private ILineListObserver {
    Q_OBJECT

public:
    static constexpr int LINE_ROLE = Qt::UserRole; // const CListLine*

    // Observes list until the model is destroyed; list must outlive it.
    explicit CMessageListModel(CMessageList& list, QObject* parent = nullptr);
    ~CMessageListModel() override;

    [[nodiscard]] QModelIndex index(int row, int column = 0,
                                    const QModelIndex& parent = {}) const override;
    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    [[nodiscard]] Qt::ItemFlags flags(const QModelIndex& index) const override;
    // What the line says to assistive technology.
    [[nodiscard]] CLineSpeech Speech(const CListLine& line) const;

signals:
    // The list's selected line is now current (-1: none).
    void SelectedLineChanged(int current);

private:
    void OnLinesAboutToBeInserted(int first, int count) override;
    void OnLinesInserted() override;
    void OnLinesAboutToBeRemoved(int first, int count) override;
    void OnLinesRemoved() override;
    void OnAboutToReset() override;
    void OnReset() override;
    void OnLineChanged(int index) override;
    void OnSelectionChanged(int previous, int current) override;

    void RowChanged(int row);

    CMessageList& m_list;
};
