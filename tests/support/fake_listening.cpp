/*
 * Fakes for the microphone and the recogniser that a test drives by hand. FakeMicrophone turns the
 * test's clock into sample positions: presentPosition counts samples since start,
 * deliveredPosition trails it by lagMs, and takeSamples hands out the stretch between the last
 * take and the delivered position. That stretch is filled from what hear placed, with zeros
 * elsewhere. FakeRepetitionScorer stores each request under a ticket and emits pauseScored only
 * when the test calls answer or answerPause.
 */
#include "support/fake_listening.h"

#include <QRegularExpression>
#include <algorithm>
#include <cstdlib>

namespace {
// Integer division, so any remainder of a rate that is not a multiple of 1000 is dropped.
constexpr qint64 samplesPerMs = Microphone::sampleRate / 1000;
}

bool FakeMicrophone::start() {
    ++starts;
    // Fails when no microphone is available. `starts` counts every attempt, failed ones too.
    recording = available;
    startedAt = clock();
    taken = 0;
    said.clear();
    return recording;
}

void FakeMicrophone::stop() {
    recording = false;
    said.clear();
}

qint64 FakeMicrophone::presentPosition() const {
    return recording ? (clock() - startedAt) * samplesPerMs : 0;
}

qint64 FakeMicrophone::deliveredPosition() const {
    // Clamped at 0: with lagMs 50, nothing is delivered until 50 ms after start.
    return recording ? std::max<qint64>(0, clock() - startedAt - lagMs) * samplesPerMs : 0;
}

std::vector<qint16> FakeMicrophone::takeSamples() {
    const qint64 until = deliveredPosition();
    if (until <= taken)
        return {};
    std::vector<qint16> samples(size_t(until - taken));
    // said[0] lies at position `taken`, so the front is consumed. Delivered samples beyond what
    // was said stay zero.
    const size_t fromSaid = std::min(samples.size(), said.size());
    std::copy_n(said.begin(), fromSaid, samples.begin());
    said.erase(said.begin(), said.begin() + qsizetype(fromSaid));
    taken = until;
    return samples;
}

void FakeMicrophone::hear(const std::vector<qint16>& samples) {
    if (!recording)
        return;
    // What is said now lies at the present position; the silence before it is part of the stream.
    const size_t at = size_t(presentPosition() - taken);
    if (said.size() < at + samples.size())
        said.resize(at + samples.size());
    std::copy(samples.begin(), samples.end(), said.begin() + qsizetype(at));
    int peak = 0;
    for (const qint16 sample : samples)
        peak = std::max(peak, std::abs(int(sample)));
    Q_EMIT levelChanged(peak / 32767.0);
}

void FakeMicrophone::unplug() {
    available = false;
    // Availability is cleared first, so any start after unplugging fails until a test sets
    // `available` again.
    stop();
    Q_EMIT ended();
}

int FakeRepetitionScorer::score(const QString& sentence, std::vector<qint16> samples) {
    // A ticket is one more than the number of earlier requests, so requests.at(i) has ticket i+1.
    const int ticket = int(requests.size()) + 1;
    requests.append({ticket, sentence, std::move(samples), 0});
    return ticket;
}

int FakeRepetitionScorer::scorePause(const QString& sentence, std::vector<qint16> samples, int repetitions) {
    const int ticket = int(requests.size()) + 1;
    requests.append({ticket, sentence, std::move(samples), repetitions});
    return ticket;
}

SpokenScore FakeRepetitionScorer::scoreOf(const QString& sentence, std::optional<int> percent,
                                          const QStringList& missed) {
    SpokenScore score{sentence, percent, {}};
    // Words are runs of ASCII letters and apostrophes, so "Don't stop." gives "Don't" and "stop".
    // `missed` is matched case-sensitively.
    static const QRegularExpression word(QStringLiteral("[A-Za-z']+"));
    for (const QRegularExpressionMatch& match : word.globalMatch(sentence))
        score.words.push_back({match.captured(), percent && !missed.contains(match.captured()), {}});
    return score;
}

void FakeRepetitionScorer::answer(std::optional<int> percent, const QStringList& missed) {
    // Takes the first request whose ticket is not in `answered`. At least one request must still
    // be open.
    const Request& request = *std::ranges::find_if(
        requests, [this](const Request& asked) { return !answered.contains(asked.ticket); });
    answered.insert(request.ticket);
    if (!percent) {
        Q_EMIT pauseScored(request.ticket, {});
        return;
    }
    Q_EMIT pauseScored(request.ticket, {scoreOf(request.sentence, percent, missed)});
}

void FakeRepetitionScorer::answerPause(qsizetype index, const QList<Heard>& heard) {
    // Index from 0. Answering a request twice adds nothing to `answered`, which is a set.
    const Request& request = requests.at(index);
    answered.insert(request.ticket);
    std::vector<SpokenScore> repetitions;
    for (const Heard& one : heard) {
        SpokenScore score = scoreOf(request.sentence, one.percent, one.missed);
        score.startMs = one.startMs;
        score.endMs = one.endMs;
        for (WordHeard& word : score.words)
            word.nearMiss = one.nearMisses.value(word.word);
        repetitions.push_back(score);
    }
    Q_EMIT pauseScored(request.ticket, repetitions);
}
