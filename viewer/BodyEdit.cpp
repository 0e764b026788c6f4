// SPDX-License-Identifier: GPL-3.0-or-later
#include "BodyEdit.h"

#include "TextPieces.h"

#include <QEvent>
#include <QScrollBar>
#include <QTextCursor>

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
    // Also drops whatever was still pending from an earlier text.
    m_pPieces = std::make_unique<CTextPieces>(std::move(text));
    setPlainText(ToQString(m_pPieces->Next(FIRST_PIECE_LENGTH)));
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
    // Turning undo off also empties the undo history. What the user types keeps its steps, because
    // input puts the rest in before the typing is handled.
    text->setUndoRedoEnabled(false);
    QTextCursor end(text);
    end.movePosition(QTextCursor::End);
    end.insertText(ToQString(piece));
    text->setUndoRedoEnabled(undo);
    // Set back last, because inserting text marks the document as modified.
    text->setModified(modified);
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
