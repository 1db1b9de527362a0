#pragma once

// The learning record (object name "recordWindow"): practice time per day, the streak, typing speed and
// accuracy, dictation and follow-reading scores, each key's error rate, the words dictation missed most often
// and those follow-reading did not hear; a lesson's course is named by its own name beside its series' place.
// It only reads the history and the courses' names, on a thread of its own: the window shows at once with
// "正在读取…" and its figures once read. It never changes the lesson files.

#include "history_statistics.h"
#include "record_figures.h"

#include <QDate>
#include <QWidget>
#include <array>
#include <functional>

class QLabel;
class QTabWidget;
class RecordReading;

class RecordWindow : public QWidget {
    Q_OBJECT
public:
    // Asks where the missed words go; empty when the learner cancels.
    using FileNameAsker = std::function<QString(QWidget* parent, const QString& suggestedName)>;

    // `readingStep` is handed to the reading (RecordReading), for tests; `readCourseNames` names the courses
    // in the lesson folder, on the reading's thread.
    RecordWindow(const QString& historyFile, QWidget* parent, QDate today, FileNameAsker askFileName = {},
                 StoreStepHook readingStep = {}, std::function<CourseNames()> readCourseNames = {});

Q_SIGNALS:
    // The figures are in place, painted at the next paint.
    void figuresShown();

private:
    void showFigures(const RecordFigures& figures);
    void buildSummary(const RecordFigures& figures);
    void buildMissedWords(const QList<NearMissKind>& nearMissKinds);
    void showTrouble(HistoryTrouble trouble);
    void exportMissedWords();
    void addSelectedSentenceToReview();

    QString historyFile;
    QDate today;
    FileNameAsker askFileName;
    // Dictation's missed words, then follow-reading's.
    std::array<QList<MissedWord>, 2> wordLists;
    QLabel* readingNotice = nullptr;
    RecordReading* reading = nullptr;
    QTabWidget* wordTabs = nullptr;
    QLabel* exportResult = nullptr;
};
