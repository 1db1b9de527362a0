/*
 * Runs one SpeechScorer on a low-priority thread of its own. Each public call queues a lambda to a
 * worker object living on that thread, so scorer() builds the scorer there on first use, and only
 * that thread touches it. score and scorePause return a ticket at once. The result arrives later
 * through the matching signal, carrying the same ticket so the caller can pair it with its
 * request.
 */
#include "speech/threaded_repetition_scorer.h"

#include "speech/speech_scorer.h"

ThreadedRepetitionScorer::ThreadedRepetitionScorer(QString folder)
    : modelFolder(folder.isEmpty() ? SpeechScorer::installedModelFolder() : std::move(folder)),
      worker(new QObject) {
    thread.setObjectName(QStringLiteral("recogniser"));
    worker->moveToThread(&thread);
    connect(&thread, &QThread::finished, worker, &QObject::deleteLater);
    thread.start(QThread::LowPriority);
}

ThreadedRepetitionScorer::~ThreadedRepetitionScorer() {
    // Ending the event loop drops the queued requests, and wait blocks until the running one
    // returns, so the scorer, destroyed after this body, is no longer in use.
    thread.quit();
    thread.wait();
}

SpeechScorer& ThreadedRepetitionScorer::scorer() {
    if (!loaded) {
        loaded = std::make_unique<SpeechScorer>(modelFolder);
        if (!loaded->isReady())
            qWarning("Lexorin: %s", qPrintable(loaded->error()));
    }
    return *loaded;
}

void ThreadedRepetitionScorer::prepare(const QStringList& sentences) {
    QMetaObject::invokeMethod(worker, [this, sentences] { scorer().prepare(sentences); });
}

int ThreadedRepetitionScorer::score(const QString& sentence, std::vector<qint16> samples) {
    const int ticket = ++lastTicket;
    QMetaObject::invokeMethod(worker, [this, ticket, sentence, samples = std::move(samples)] {
        Q_EMIT scored(ticket, scorer().score(sentence, samples));
    });
    return ticket;
}

int ThreadedRepetitionScorer::scorePause(const QString& sentence, std::vector<qint16> samples,
                                         int repetitions) {
    const int ticket = ++lastTicket;
    QMetaObject::invokeMethod(worker, [this, ticket, sentence, samples = std::move(samples), repetitions] {
        Q_EMIT pauseScored(ticket, scorer().scorePause(sentence, samples, repetitions));
    });
    return ticket;
}
