/*
 * Writes the tool's lines to standard output or error with control and format characters escaped,
 * unless a CapturedOutput lives on the calling thread. In that case errors and line problems go to
 * the most recent capture and other lines are dropped. Captures nest through a thread-local
 * pointer that each one saves and restores, so they must end in reverse order of creation.
 * ProgressLine redraws one stderr line in place.
 */
#include "console.h"

#include "course_messages.h"

#include <cstdio>
#include <unistd.h>

namespace {

// Text from a manifest or a lesson file may hold escape sequences, which a terminal would carry out; they
// are written as \x1B or \u202E instead.
QString escapeControls(const QString& text) {
    QString escaped;
    for (QChar character : text) {
        const QChar::Category category = character.category();
        if (category != QChar::Other_Control && category != QChar::Other_Format)
            escaped += character;
        else
            escaped += (character.unicode() < 0x100 ? QStringLiteral("\\x") : QStringLiteral("\\u")) +
                       QString::number(character.unicode(), 16)
                           .toUpper()
                           .rightJustified(character.unicode() < 0x100 ? 2 : 4, u'0');
    }
    return escaped;
}

void write(FILE* stream, const QString& text) {
    std::fputs(escapeControls(text).toLocal8Bit().constData(), stream);
    std::fputc('\n', stream);
}

thread_local CapturedOutput* capture = nullptr;

// Short tasks finish before anyone could read a progress line.
const int stepsWorthShowing = 200;

} // namespace

// For 3723456 ms, seconds is 3723, giving a tail of "03.456". Since 3723 ≥ 3600 the result is
// 1:02:03.456; below an hour the minutes are left unpadded.
QString durationText(qint64 milliseconds) {
    const qint64 seconds = milliseconds / 1000;
    const QString tail = QStringLiteral("%1.%2")
                             .arg(seconds % 60, 2, 10, QChar(u'0'))
                             .arg(milliseconds % 1000, 3, 10, QChar(u'0'));
    if (seconds < 3600)
        return QStringLiteral("%1:%2").arg(seconds / 60).arg(tail);
    return QStringLiteral("%1:%2:%3")
        .arg(seconds / 3600)
        .arg(seconds / 60 % 60, 2, 10, QChar(u'0'))
        .arg(tail);
}

CapturedOutput::CapturedOutput() : outer(capture) {
    capture = this;
}

CapturedOutput::~CapturedOutput() {
    capture = outer;
}

void printLine(const QString& text) {
    if (!capture)
        write(stdout, text);
}

void printError(const QString& text) {
    if (capture) {
        capture->errors.append(text);
        return;
    }
    // Flushing stdout first keeps the error after lines already printed when both streams reach
    // one place.
    std::fflush(stdout);
    write(stderr, QStringLiteral("lexorin-course: ") + text);
}

void printProgress(const QString& text) {
    if (!capture)
        write(stderr, text);
}

void printLineProblem(const QString& filePath, int line, const QString& message) {
    const QString problem = CourseMessages::tr("%1:%2: %3").arg(shownFile(filePath)).arg(line).arg(message);
    if (capture) {
        capture->errors.append(problem);
        return;
    }
    std::fflush(stdout);
    write(stderr, problem);
}

// Nothing is drawn under a capture, for fewer than 200 steps, or when stderr is not a terminal.
ProgressLine::ProgressLine(const QString& task, int total)
    : task(task), total(total),
      onTerminal(!capture && total >= stepsWorthShowing && ::isatty(STDERR_FILENO)) {}

ProgressLine::~ProgressLine() {
    // The line is cleared only if it was drawn, so later output starts on a clean line.
    if (onTerminal && shownPercent >= 0)
        std::fputs("\r\033[K", stderr);
}

void ProgressLine::show(int done) {
    // Redraws only when the whole percent changes; with a total of 400, that is every 4 steps. A
    // total of 0 counts as 100%.
    const int percent = total > 0 ? done * 100 / total : 100;
    if (!onTerminal || percent == shownPercent)
        return;
    shownPercent = percent;
    std::fprintf(stderr, "\r%s %d/%d (%d%%)", task.toLocal8Bit().constData(), done, total, percent);
    std::fflush(stderr);
}
