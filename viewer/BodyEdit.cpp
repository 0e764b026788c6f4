// SPDX-License-Identifier: GPL-3.0-or-later
#include "BodyEdit.h"

#include "TextPieces.h"

#include <QEvent>
#include <QMimeData>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <algorithm>

namespace {

// Fills a text editor piece by piece, so that a long text is visible early. ShowText puts in the
// first piece, the next paint starts a timer, and its ticks append the others. Input that reaches
// the control, its viewport or its scroll bar puts in all the rest before it is handled. The
// pending pieces are the shared state: Finish drops them and stops the timer together.
QString ToQString(std::u16string_view text) {
    // Copies the characters, so the result does not depend on the piece staying alive.
    return QString(reinterpret_cast<const QChar*>(text.data()),
                   static_cast<qsizetype>(text.size()));
}

// Marks the blocks that begin after a part's break of a piece put in at the
// end of `block`: each break of the piece began the next block.
void MarkLineParts(QTextBlock block, std::u16string_view piece) {
    if (piece.find(CTextPieces::PART_BREAK) == std::u16string_view::npos)
        return; // the usual piece, of short lines alone
    for (std::size_t i = 0; i < piece.size(); ++i) {
        const char16_t c = piece[i];
        if (c == u'\r' && i + 1 < piece.size() && piece[i + 1] == u'\n')
            ++i;
        if (c != u'\r' && c != u'\n' && c != CTextPieces::PART_BREAK)
            continue;
        block = block.next();
        if (c == CTextPieces::PART_BREAK)
            block.setUserState(CBodyEdit::LINE_PART);
    }
}

// The selected text as the message holds it: the blocks' texts joined by
// line feeds, but those of a long line's parts joined as they were.
QString OwnText(const QTextCursor& selection) {
    const int start = selection.selectionStart();
    const int end = selection.selectionEnd();
    QString text;
    for (QTextBlock block = selection.document()->findBlock(start);
         block.isValid() && block.position() <= end; block = block.next()) {
        if (block.position() > start && block.userState() != CBodyEdit::LINE_PART)
            text += u'\n';
        const int from = std::max(start - block.position(), 0);
        const int to = std::min(end - block.position(), block.length() - 1);
        text += block.text().mid(from, to - from);
    }
    return text;
}

// Whether a block of the selection but its first continues a long line.
bool PartsLineIn(const QTextCursor& selection) {
    const QTextDocument* text = selection.document();
    const QTextBlock last = text->findBlock(selection.selectionEnd());
    for (QTextBlock block = text->findBlock(selection.selectionStart());
         block.isValid() && block != last;) {
        block = block.next();
        if (block.userState() == CBodyEdit::LINE_PART)
            return true;
    }
    return false;
}

// The events by which the user acts on the control or its scroll bar.
bool IsInput(const QEvent& event) {
    switch (event.type()) {
    case QEvent::KeyPress:
    case QEvent::ShortcutOverride:
    case QEvent::InputMethod:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::DragEnter:
    case QEvent::TouchBegin:
        return true;
    default:
        return false;
    }
}

} // namespace

CBodyEdit::CBodyEdit(QWidget* parent) : QPlainTextEdit(parent) {
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setReadOnly(false);
    // The scroll bar is a widget of its own and gets its input directly, so that input is seen
    // only through eventFilter.
    verticalScrollBar()->installEventFilter(this);
    m_pieceTimer.setInterval(0);
    connect(&m_pieceTimer, &QTimer::timeout, this, &CBodyEdit::PutInNextPiece);
}

CBodyEdit::~CBodyEdit() = default;

void CBodyEdit::ShowText(std::u16string text) {
    m_pPieces = std::make_unique<CTextPieces>(std::move(text));
    const std::u16string first = m_pPieces->Next(FIRST_PIECE_LENGTH);
    setPlainText(ToQString(first));
    MarkLineParts(document()->firstBlock(), first);
    if (m_pPieces->Done())
        Finish();
}

// Runs only from the timer, which is started only while pieces are pending and stopped when they
// are dropped, so m_pPieces is not null here.
void CBodyEdit::PutInNextPiece() {
    Append(m_pPieces->Next(PIECE_LENGTH));
    if (m_pPieces->Done())
        Finish();
}

// Does nothing once the whole text is in, so the event handlers can call it for every input.
void CBodyEdit::PutInRest() {
    if (m_pPieces) {
        Append(m_pPieces->Rest());
        Finish();
    }
}

// Puts a piece in at the end as the rest of setPlainText's text: not a
// change of the document, and not one the user could undo.
void CBodyEdit::Append(std::u16string_view piece) {
    QTextDocument* text = document();
    const bool undo = text->isUndoRedoEnabled();
    const bool modified = text->isModified();
    text->setUndoRedoEnabled(false);
    QTextCursor end(text);
    end.movePosition(QTextCursor::End);
    const QTextBlock last = end.block();
    end.insertText(ToQString(piece));
    MarkLineParts(last, piece);
    text->setUndoRedoEnabled(undo);
    text->setModified(modified);
}

QMimeData* CBodyEdit::createMimeDataFromSelection() const {
    const QTextCursor selection = textCursor();
    if (!PartsLineIn(selection))
        return QPlainTextEdit::createMimeDataFromSelection();
    auto* data = new QMimeData;
    data->setText(OwnText(selection));
    return data;
}

void CBodyEdit::Finish() {
    m_pieceTimer.stop();
    m_pPieces.reset();
}

bool CBodyEdit::event(QEvent* event) {
    if (IsInput(*event))
        PutInRest();
    return QPlainTextEdit::event(event);
}

// Mouse, wheel and touch input over the text arrives here, as the viewport is a separate widget.
bool CBodyEdit::viewportEvent(QEvent* event) {
    if (IsInput(*event))
        PutInRest();
    const bool handled = QPlainTextEdit::viewportEvent(event);
    // The rest goes in once the first piece is on screen.
    if (event->type() == QEvent::Paint && m_pPieces && !m_pieceTimer.isActive())
        m_pieceTimer.start();
    return handled;
}

bool CBodyEdit::eventFilter(QObject* watched, QEvent* event) {
    if (watched == verticalScrollBar() && IsInput(*event))
        PutInRest();
    return QPlainTextEdit::eventFilter(watched, event);
}
