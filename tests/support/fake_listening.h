#pragma once

#include "content/microphone.h"
#include "content/repetition_scorer.h"

#include <QList>
#include <QStringList>
#include <optional>

// A microphone the test speaks into: what it hears waits until the listener takes it.
class FakeMicrophone : public Microphone {
    Q_OBJECT
public:
    bool start() override;
    void stop() override;
    bool isRecording() const override { return recording; }
    std::vector<qint16> takeSamples() override;

    // The learner (or the room) makes these samples heard.
    void hear(const std::vector<qint16>& samples);
    // The microphone goes away mid-recording.
    void unplug();

    // False stands for a machine without a microphone.
    bool available = true;
    int starts = 0;

private:
    bool recording = false;
    std::vector<qint16> pending;
};

// A recogniser whose answers the test gives, when it chooses.
class FakeRepetitionScorer : public RepetitionScorer {
    Q_OBJECT
public:
    struct Request {
        int ticket = 0;
        QString sentence;
        std::vector<qint16> samples;
    };

    void prepare(const QStringList& sentences) override { prepared.append(sentences); }
    int score(const QString& sentence, std::vector<qint16> samples) override;
    // Kept as a request of its own; answered with `answerPause`.
    int scorePause(const QString& sentence, std::vector<qint16> samples, int repetitions) override;
    void answerPause(const std::vector<SpokenScore>& repetitions);

    // Answers the oldest request still open: every word heard but those missed; no percentage means that
    // nothing was caught.
    void answer(std::optional<int> percent, const QStringList& missed = {});

    QStringList prepared;
    QList<Request> requests;
    int answered = 0;
};
