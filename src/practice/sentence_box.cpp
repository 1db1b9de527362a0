/*
 * Sets up the two read-only boxes of the practice screens and passes each key typed in the answer
 * box to its keyTyped signal instead of into its text. SentenceBox turns off editing, caret,
 * scroll bars and menus, and reports pointer moves. AnswerBox adds keyboard focus, swallows mouse,
 * input-method and menu events, and keeps the keys pressed while it had focus.
 */
#include "sentence_box.h"

#include <QKeyEvent>

SentenceBox::SentenceBox(QWidget* parent) : QPlainTextEdit(parent) {
    setReadOnly(true);
    setCursorWidth(0);
    setMouseTracking(true);
    viewport()->setMouseTracking(true);
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setContextMenuPolicy(Qt::NoContextMenu);
    setTextInteractionFlags(Qt::NoTextInteraction);
}

void SentenceBox::mouseMoveEvent(QMouseEvent* event) {
    Q_EMIT mouseMoved();
    QPlainTextEdit::mouseMoveEvent(event);
}

AnswerBox::AnswerBox(QWidget* parent) : SentenceBox(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled, false);
}

void AnswerBox::keyPressEvent(QKeyEvent* event) {
    event->accept();
    // A repeat is typed only if this box saw the key's first press; a key held down from elsewhere
    // never entered the set.
    if (event->isAutoRepeat() && !keysDownHere.contains(event->key()))
        return;
    keysDownHere.insert(event->key());
    // Enter and Backspace arrive as "\r" and "\b", like any other typed character.
    const QString typed = event->text();
    if (typed.size() == 1 && (typed.front().isPrint() || typed.front() == u'\r' || typed.front() == u'\b'))
        Q_EMIT keyTyped(typed.front());
}

void AnswerBox::keyReleaseEvent(QKeyEvent* event) {
    if (!event->isAutoRepeat())
        keysDownHere.remove(event->key());
    SentenceBox::keyReleaseEvent(event);
}

void AnswerBox::focusOutEvent(QFocusEvent* event) {
    // Releases after focus leaves never reach this box, so without clearing the set a key would
    // count as held here.
    keysDownHere.clear();
    SentenceBox::focusOutEvent(event);
}

void AnswerBox::mousePressEvent(QMouseEvent* event) {
    event->accept();
    setFocus(Qt::MouseFocusReason);
}

void AnswerBox::mouseDoubleClickEvent(QMouseEvent* event) {
    event->accept();
}

void AnswerBox::inputMethodEvent(QInputMethodEvent* event) {
    event->accept();
}

void AnswerBox::contextMenuEvent(QContextMenuEvent* event) {
    event->accept();
}
