#pragma once

#include "content/repetition_scorer.h"

#include <QThread>
#include <memory>

class SpeechScorer;

// The recogniser on a thread of its own: loaded there at the first request, then kept for the program run.
class ThreadedRepetitionScorer : public RepetitionScorer {
    Q_OBJECT
public:
    explicit ThreadedRepetitionScorer(QString modelFolder = {});
    // Waits for the request being worked on; the others are dropped.
    ~ThreadedRepetitionScorer() override;

    void prepare(const QStringList& sentences) override;
    int score(const QString& sentence, std::vector<qint16> samples) override;
    int scorePause(const QString& sentence, std::vector<qint16> samples, int repetitions) override;

private:
    // Runs on the recogniser's thread.
    SpeechScorer& scorer();

    QString modelFolder;
    QThread thread;
    // Lives on the recogniser's thread: requests are queued to it.
    QObject* worker = nullptr;
    std::unique_ptr<SpeechScorer> loaded;
    int lastTicket = 0;
};
