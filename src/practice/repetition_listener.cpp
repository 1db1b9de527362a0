#include "repetition_listener.h"

#include "content/media_player.h"
#include "content/repetition_scorer.h"
#include "platform/screen_timer.h"

#include <algorithm>

RepetitionListener::RepetitionListener(MediaPlayerFactory& players, TimerSource& timers, ListeningView& view,
                                       QObject* parent)
    : QObject(parent), players(players), view(view) {
    pauseTimer = timers.createTimer(this);
    pauseTimer->setObjectName(QStringLiteral("pauseTimer"));
    connect(pauseTimer, &ScreenTimer::timeout, this, &RepetitionListener::pauseTick);
}

RepetitionListener::~RepetitionListener() = default;

void RepetitionListener::prepare(const QStringList& sentences) {
    if (!scorer) {
        scorer = players.repetitionScorer();
        if (scorer)
            connect(scorer, &RepetitionScorer::scored, this, &RepetitionListener::scored);
    }
    if (scorer)
        scorer->prepare(sentences);
}

void RepetitionListener::startDrill() {
    if (microphone && microphone->isRecording())
        return;
    if (!microphone) {
        microphone = players.createMicrophone();
        connect(microphone.get(), &Microphone::levelChanged, this, [this](double level) {
            if (hearing)
                view.showVoiceLevel(level);
        });
        connect(microphone.get(), &Microphone::ended, this, &RepetitionListener::microphoneEnded);
    }
    if (!microphone->start())
        tellCannotHear();
}

void RepetitionListener::modelStarted(const ListenedSentence& sentence, qint64 lengthMs, qint64 pauseMs,
                                      int repetitions) {
    endRepetition();
    if (!microphone || !microphone->isRecording() || repetitions < 1 || pauseMs <= 0)
        return;
    current = sentence;
    repetitionsLeft = repetitions;
    repetitionMs = int(std::max<qint64>(1, pauseMs / repetitions));
    pauseTimer->setInterval(int(std::max<qint64>(1, lengthMs)));
    pauseTimer->setEnabled(true);
}

// The first tick ends the model, the later ones each repetition but the last, which the next model, the next
// sentence or the drill's end closes.
void RepetitionListener::pauseTick() {
    if (hearing)
        finishRepetition();
    else
        microphone->takeSamples();
    if (repetitionsLeft == 0 || !microphone->isRecording()) {
        pauseTimer->setEnabled(false);
        return;
    }
    beginRepetition();
    if (repetitionsLeft > 0)
        pauseTimer->setInterval(repetitionMs);
    else
        pauseTimer->setEnabled(false);
}

void RepetitionListener::beginRepetition() {
    --repetitionsLeft;
    hearing = true;
}

void RepetitionListener::endRepetition() {
    pauseTimer->setEnabled(false);
    repetitionsLeft = 0;
    if (hearing)
        finishRepetition();
}

void RepetitionListener::finishRepetition() {
    hearing = false;
    view.showVoiceLevel(0);
    std::vector<qint16> voice = microphone->takeSamples();
    // A stream that delivered nothing heard no repetition.
    if (voice.empty())
        return;
    if (scorer)
        waiting.insert(scorer->score(current.said, voice), current.index);
    kept.insert(current.index, {current, std::move(voice), {}});
}

void RepetitionListener::scored(int ticket, const SpokenScore& score) {
    const auto found = waiting.constFind(ticket);
    if (found == waiting.constEnd())
        return;
    if (const auto repetition = kept.find(*found); repetition != kept.end())
        repetition->score = score;
    waiting.erase(found);
    view.showWordsHeard(score);
    // Nothing caught judges no word: a silent pause would otherwise count every word as missed.
    SpokenRepetition repetition{score.sentence, score.percent, {}};
    for (const WordHeard& word : score.words) {
        if (score.percent && !word.heard)
            repetition.missed.append(word.word);
    }
    Q_EMIT repetitionScored(repetition);
    if (waiting.isEmpty())
        Q_EMIT scoringDone();
}

void RepetitionListener::stopDrill() {
    endRepetition();
    if (microphone)
        microphone->stop();
}

void RepetitionListener::forget() {
    kept.clear();
    waiting.clear();
    view.showWordsHeard({});
}

QList<KeptRepetition> RepetitionListener::keptRepetitions() const {
    QList<KeptRepetition> repetitions = kept.values();
    std::ranges::sort(repetitions, {}, [](const KeptRepetition& kept) { return kept.sentence.index; });
    return repetitions;
}

// An unplugged microphone ends the listening, never the lesson.
void RepetitionListener::microphoneEnded() {
    pauseTimer->setEnabled(false);
    repetitionsLeft = 0;
    hearing = false;
    view.showVoiceLevel(0);
    tellCannotHear();
}

void RepetitionListener::tellCannotHear() {
    if (cannotHearTold)
        return;
    cannotHearTold = true;
    view.showCannotHear();
}
