#pragma once

#include <QString>
#include <QStringList>

// Exit statuses of the tool.
enum ExitStatus { Success = 0, Failure = 1, UsageError = 2 };

// "1:02:03.456" or "2:03.456".
QString durationText(qint64 milliseconds);

// A line on standard output.
void printLine(const QString& text);
// A line on standard error, led by the tool's name: "lexorin-course: text".
void printError(const QString& text);
// A line on standard error that tells how far a long task has come.
void printProgress(const QString& text);
// A line on standard error that points at a line of a file, as compilers do: "file:12: message".
void printLineProblem(const QString& filePath, int line, const QString& message);

// While one lives on a thread, what the commands print on that thread is kept instead of written: errors
// and line problems in `errors` (without the tool's name), the rest dropped. The program makes courses
// this way, and shows its own progress and summary.
class CapturedOutput {
public:
    CapturedOutput();
    ~CapturedOutput();
    CapturedOutput(const CapturedOutput&) = delete;
    CapturedOutput& operator=(const CapturedOutput&) = delete;

    QStringList errors;

private:
    CapturedOutput* outer;
};

// A line on standard error that counts the steps of a long task, rewritten in place; only on a terminal,
// so that logs and pipes get no control characters.
class ProgressLine {
public:
    ProgressLine(const QString& task, int total);
    ~ProgressLine();
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;

    void show(int done);

private:
    QString task;
    int total;
    int shownPercent = -1;
    bool onTerminal;
};
