#pragma once

#include <QPlainTextEdit>
#include <QSet>

// A multi-line box the learner reads from: only the screen writes into it, its caret is never seen, and
// pointer movement over it is reported (the screens show the hidden pointer again there).
class SentenceBox : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit SentenceBox(QWidget* parent = nullptr);

Q_SIGNALS:
    void mouseMoved();

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
};

// The box the learner types into on the typing and dictation screens. Every typed character is handed to
// the screen and never reaches the box; nothing else edits it (no cursor keys, Delete, mouse or paste), and
// input methods are off so that every key arrives as itself. A key held down since before the box had the
// keyboard (Enter that started the lesson, say) is not typed by its repeats: the learner never typed it here.
class AnswerBox : public SentenceBox {
    Q_OBJECT
public:
    explicit AnswerBox(QWidget* parent = nullptr);

Q_SIGNALS:
    void keyTyped(QChar key);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool canInsertFromMimeData(const QMimeData*) const override { return false; }

private:
    // The keys whose press this box received and whose release it has not.
    QSet<int> keysDownHere;
};
