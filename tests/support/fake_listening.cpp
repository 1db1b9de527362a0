#include "support/fake_listening.h"

#include <QRegularExpression>
#include <algorithm>
#include <cstdlib>

bool FakeMicrophone::start() {
    ++starts;
    recording = available;
    return recording;
}

void FakeMicrophone::stop() {
    recording = false;
    pending.clear();
}

std::vector<qint16> FakeMicrophone::takeSamples() {
    return std::exchange(pending, {});
}

void FakeMicrophone::hear(const std::vector<qint16>& samples) {
    if (!recording)
        return;
    pending.insert(pending.end(), samples.begin(), samples.end());
    int peak = 0;
    for (const qint16 sample : samples)
        peak = std::max(peak, std::abs(int(sample)));
    Q_EMIT levelChanged(peak / 32767.0);
}

void FakeMicrophone::unplug() {
    stop();
    Q_EMIT ended();
}

int FakeRepetitionScorer::score(const QString& sentence, std::vector<qint16> samples) {
    const int ticket = int(requests.size()) + 1;
    requests.append({ticket, sentence, std::move(samples)});
    return ticket;
}

int FakeRepetitionScorer::scorePause(const QString& sentence, std::vector<qint16> samples, int) {
    return score(sentence, std::move(samples));
}

void FakeRepetitionScorer::answerPause(const std::vector<SpokenScore>& repetitions) {
    Q_EMIT pauseScored(requests.at(answered++).ticket, repetitions);
}

void FakeRepetitionScorer::answer(std::optional<int> percent, const QStringList& missed) {
    const Request& request = requests.at(answered++);
    SpokenScore score{request.sentence, percent, {}};
    static const QRegularExpression word(QStringLiteral("[A-Za-z']+"));
    for (const QRegularExpressionMatch& match : word.globalMatch(request.sentence))
        score.words.push_back({match.captured(), percent && !missed.contains(match.captured()), {}});
    Q_EMIT scored(request.ticket, score);
}
