#pragma once

// The learning record (object name "recordWindow"): practice time per day, the streak, typing speed and
// accuracy, dictation scores, each key's error rate and the words missed most often. It only reads the
// history; it never touches the lesson files.

#include "history_statistics.h"
#include "history_store.h"

#include <QDate>
#include <QWidget>
#include <functional>

class QLabel;
class QTableWidget;

class RecordWindow : public QWidget {
    Q_OBJECT
public:
    // Asks where the missed words go; empty when the learner cancels.
    using FileNameAsker = std::function<QString(QWidget* parent, const QString& suggestedName)>;

    RecordWindow(const QString& historyFile, QWidget* parent, QDate today, FileNameAsker askFileName = {});

private:
    void buildSummary(const QList<PracticeRecord>& runs);
    void buildMissedWords();
    void showTrouble(HistoryTrouble trouble);
    void exportMissedWords();

    QDate today;
    FileNameAsker askFileName;
    QList<MissedWord> words;
    QTableWidget* wordTable = nullptr;
    QLabel* exportResult = nullptr;
};
