#pragma once

#include "content/microphone.h"
#include "content/repetition_scorer.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QStringList>
#include <functional>
#include <optional>

// A microphone the test speaks into, as a sound system delivers it: a stream of silence on the test's clock
// into which what the learner (or the room) says is placed at the moment it is said, delivered `lagMs`
// later.
class FakeMicrophone : public Microphone {
    Q_OBJECT
public:
    explicit FakeMicrophone(std::function<qint64()> clock) : clock(std::move(clock)) {}

    bool start() override;
    void stop() override;
    bool isRecording() const override { return recording; }
    std::vector<qint16> takeSamples() override;
    qint64 deliveredPosition() const override;
    qint64 presentPosition() const override;

    // These samples are said from now on.
    void hear(const std::vector<qint16>& samples);
    // The microphone goes away mid-recording, until `available` is set again.
    void unplug();

    // False stands for a machine without a microphone.
    bool available = true;
    int starts = 0;
    int lagMs = 0;

private:
    std::function<qint64()> clock;
    bool recording = false;
    qint64 startedAt = 0;
    // The stream from the position taken next on; silence where nothing was said.
    qint64 taken = 0;
    std::vector<qint16> said;
};

// A recogniser whose answers the test gives, when it chooses.
class FakeRepetitionScorer : public RepetitionScorer {
    Q_OBJECT
public:
    struct Request {
        int ticket = 0;
        QString sentence;
        std::vector<qint16> samples;
        int repetitions = 0;
    };
    // One repetition heard in a pause, and where (milliseconds from the samples' start); words heard as
    // near-misses map to their rule.
    struct Heard {
        int percent = 100;
        QStringList missed;
        int startMs = 0;
        int endMs = 0;
        QHash<QString, QString> nearMisses = {};
    };

    void prepare(const QStringList& sentences) override { prepared.append(sentences); }
    int score(const QString& sentence, std::vector<qint16> samples) override;
    int scorePause(const QString& sentence, std::vector<qint16> samples, int repetitions) override;

    // Answers the oldest request still open with one repetition: every word heard but those missed; no
    // percentage means that nothing was caught.
    void answer(std::optional<int> percent, const QStringList& missed = {});
    // Answers the index-th request (from 0) with these repetitions; none means that nothing was caught.
    void answerPause(qsizetype request, const QList<Heard>& heard);
    // The sentence's words, each heard unless missed.
    static SpokenScore scoreOf(const QString& sentence, std::optional<int> percent,
                               const QStringList& missed);

    QStringList prepared;
    QList<Request> requests;
    QSet<int> answered;
};
