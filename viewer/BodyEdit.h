// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPlainTextEdit>
#include <QTimer>
#include <cstddef>
#include <memory>
#include <string>

class CTextPieces;

// The message text of a viewer: multi-line, wrapped at the control's width,
// with a vertical scroll bar and no horizontal one. The control keeps the
// whole text in its own document, however large; the user may select, copy
// and type, and typing changes only what is shown. A very long line stands
// in the document as blocks of bounded length (TextPieces.h), so that its
// layout takes no time to speak of; what is copied of it is the line as the
// message holds it.
class CBodyEdit : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit CBodyEdit(QWidget* parent = nullptr);
    ~CBodyEdit() override;

    // How many characters ShowText puts in at a time, at least: at first
    // enough lines to fill the control on any screen, then as many as go in
    // within a frame's time.
    static constexpr std::size_t FIRST_PIECE_LENGTH = 32 * 1024;
    static constexpr std::size_t PIECE_LENGTH = 256 * 1024;
    // The user state of a block that continues a long line of the text: the
    // break before it is not the text's own.
    static constexpr int LINE_PART = 1;

    // Shows `text` as setPlainText does, a long one in pieces of whole lines
    // (TextPieces.h): the first at once, so that it is on screen soon, and
    // once it has been painted, a further one each time the event loop is
    // idle. Any input to the control first puts all the rest in, so that
    // what the user scrolls, selects, copies or types over is always the
    // whole text.
    void ShowText(std::u16string text);
    // False while ShowText still has pieces to put in.
    [[nodiscard]] bool HasWholeText() const { return m_pPieces == nullptr; }

protected:
    [[nodiscard]] QMimeData* createMimeDataFromSelection() const override;
    bool event(QEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void PutInNextPiece();
    void PutInRest();
    void Append(std::u16string_view piece);
    void Finish();

    std::unique_ptr<CTextPieces> m_pPieces; // null once the whole text is in
    QTimer m_pieceTimer;
};
