#include "repetition_listener.h"

#include "content/media_player.h"
#include "content/microphone.h"
#include "content/repetition_scorer.h"
#include "own_voice_playback.h"
#include "platform/screen_timer.h"

#include <algorithm>
#include <limits>

namespace {

constexpr qint64 samplesPerMs = Microphone::sampleRate / 1000;
// A repetition ending this close to the pause's end, while the learner was still speaking, was cut short.
constexpr int cutShortMs = 300;

SpokenScore nothingCaught(const QString& sentence) {
    return {sentence, std::nullopt, {}, 0, 0};
}

// The repetition's own stretch of the pause: all of it when the recogniser did not say where it lay.
std::vector<qint16> repetitionVoice(const std::vector<qint16>& pause, const SpokenScore& repetition) {
    if (repetition.endMs <= repetition.startMs)
        return pause;
    const auto at = [&](int ms) {
        return pause.begin() + std::clamp<qint64>(ms * samplesPerMs, 0, qint64(pause.size()));
    };
    return {at(repetition.startMs), at(repetition.endMs)};
}

} // namespace

RepetitionListener::RepetitionListener(MediaPlayerFactory& players, TimerSource& timers, ListeningView& view,
                                       QObject* parent)
    : QObject(parent), players(players), view(view) {
    pauseTimer = timers.createTimer(this);
    pauseTimer->setObjectName(QStringLiteral("pauseTimer"));
    connect(pauseTimer, &ScreenTimer::timeout, this, &RepetitionListener::modelEnded);
    listenTimer = timers.createTimer(this);
    listenTimer->setObjectName(QStringLiteral("listenTimer"));
    listenTimer->setInterval(listenIntervalMs);
    connect(listenTimer, &ScreenTimer::timeout, this, &RepetitionListener::listenTick);
}

RepetitionListener::~RepetitionListener() = default;

void RepetitionListener::prepare(const QStringList& sentences) {
    if (!scorer) {
        scorer = players.repetitionScorer();
        if (scorer)
            connect(scorer, &RepetitionScorer::pauseScored, this, &RepetitionListener::pauseScored);
    }
    if (scorer)
        scorer->prepare(sentences);
}

void RepetitionListener::startDrill() {
    stopping = false;
    drilling = true;
    if (microphone && microphone->isRecording())
        return;
    if (!microphone) {
        microphone = players.createMicrophone();
        connect(microphone.get(), &Microphone::levelChanged, this, [this](double level) {
            if (running)
                view.showVoiceLevel(level);
        });
        connect(microphone.get(), &Microphone::ended, this, &RepetitionListener::microphoneEnded);
    }
    if (!microphone->start()) {
        tellCannotHear();
        return;
    }
    listenTimer->setEnabled(true);
}

void RepetitionListener::modelStarted(const ListenedSentence& sentence, qint64 lengthMs, qint64 pauseMs,
                                      int repetitions) {
    endRepetition();
    // A verdict stays under its own sentence: the next one starts with an empty line.
    if (sentence.index != shownIndex && verdictShown) {
        view.showWordsHeard({});
        verdictShown = false;
    }
    shownIndex = sentence.index;
    reopenLostMicrophone();
    playing.reset();
    if (!microphone || !microphone->isRecording() || repetitions < 1 || pauseMs <= 0)
        return;
    next = sentence;
    nextRepetitions = repetitions;
    if (const std::vector<qint16>& model = modelSamples(sentence); !model.empty())
        playing = ModelPlayed{microphone->presentPosition(), model, {}};
    pauseTimer->setInterval(int(std::max<qint64>(1, lengthMs)));
    pauseTimer->setEnabled(true);
}

// The pause starts where the sound reaching the microphone now will lie in its stream.
void RepetitionListener::modelEnded() {
    pauseTimer->setEnabled(false);
    if (!microphone || !microphone->isRecording())
        return;
    listenTick();
    running = Pause{next,
                    nextRepetitions,
                    microphone->presentPosition(),
                    {},
                    {},
                    false,
                    false,
                    0,
                    0,
                    {},
                    playing ? playing->from : 0,
                    std::exchange(playing, std::nullopt),
                    {}};
    voice.restart();
    view.showInputTrouble(InputTrouble::None);
}

void RepetitionListener::endRepetition() {
    pauseTimer->setEnabled(false);
    if (!running)
        return;
    running->end = microphone->presentPosition();
    running->cutShort = voice.isSpeaking();
    running->spoke = voice.heardSpeech();
    ending.push_back(std::move(*running));
    running.reset();
    view.showVoiceLevel(0);
    listenTick();
}

void RepetitionListener::listenTick() {
    if (!microphone || !microphone->isRecording())
        return;
    hear(microphone->takeSamples(), microphone->deliveredPosition());
    for (Pause& pause : ending)
        pause.waitedMs += listenIntervalMs;
    const auto heard =
        std::ranges::stable_partition(ending, [this](const Pause& pause) { return !heardToItsEnd(pause); });
    std::vector<Pause> done(std::make_move_iterator(heard.begin()), std::make_move_iterator(heard.end()));
    ending.erase(heard.begin(), heard.end());
    for (Pause& pause : done)
        closePause(std::move(pause));
    stopWhenHeard();
}

bool RepetitionListener::heardToItsEnd(const Pause& pause) const {
    return microphone->deliveredPosition() >= *pause.end || pause.waitedMs >= longestWaitMs;
}

const std::vector<qint16>& RepetitionListener::modelSamples(const ListenedSentence& sentence) {
    if (sentence.model != decodedRecording) {
        decodedRecording = sentence.model;
        decodedModelSamples = decodedModel(players, sentence.model, Microphone::sampleRate);
    }
    return decodedModelSamples;
}

namespace {

// The samples of a stretch of the stream, out of those from startPosition on.
std::span<const qint16> stretch(std::span<const qint16> samples, qint64 startPosition, qint64 from,
                                qint64 to) {
    from = std::max(startPosition, from);
    to = std::min(startPosition + qint64(samples.size()), to);
    return from < to ? samples.subspan(size_t(from - startPosition), size_t(to - from))
                     : std::span<const qint16>();
}

} // namespace

// Each pause takes the samples of its own stretch of the stream, the model heard through loudspeakers taken
// out.
void RepetitionListener::hear(const std::vector<qint16>& samples, qint64 endPosition) {
    const qint64 startPosition = endPosition - qint64(samples.size());
    if (playing && qsizetype(playing->heard.size()) < Microphone::keptSamples) {
        const std::span<const qint16> heard =
            stretch(samples, startPosition, playing->from, std::numeric_limits<qint64>::max());
        playing->heard.insert(playing->heard.end(), heard.begin(), heard.end());
    }
    // The sound of an ended pause still on its way is heard before the next pause begins.
    for (Pause& pause : ending) {
        if (!hearPause(pause, samples, startPosition))
            continue;
        pause.cutShort = voice.isSpeaking();
        pause.spoke = voice.heardSpeech();
        if (voice.isSpeaking())
            forgetEarlyAnswer(pause);
    }
    if (!running)
        return;
    const std::optional<bool> stopped = hearPause(*running, samples, startPosition);
    if (voice.isSpeaking())
        forgetEarlyAnswer(*running);
    if (stopped.value_or(false)) {
        tellInputTrouble();
        learnerStopped();
    }
}

// The model's sound before the pause is gathered until the pause's first samples come, and the model is
// found in it. Nothing when none of the samples lie in the pause, else whether the learner stopped speaking.
std::optional<bool> RepetitionListener::hearPause(Pause& pause, std::span<const qint16> samples,
                                                  qint64 startPosition) {
    if (pause.model) {
        const std::span<const qint16> before =
            stretch(samples, startPosition, pause.model->from, pause.start);
        pause.model->heard.insert(pause.model->heard.end(), before.begin(), before.end());
        if (startPosition + qint64(samples.size()) >= pause.start) {
            pause.echo = ModelEcho(pause.model->model, pause.model->heard, Microphone::sampleRate);
            pause.model.reset();
        }
    }
    const qint64 from = std::max(startPosition, pause.start);
    const std::span<const qint16> heard =
        stretch(samples, startPosition, pause.start, pause.end.value_or(std::numeric_limits<qint64>::max()));
    if (heard.empty())
        return std::nullopt;
    const size_t kept = pause.samples.size();
    pause.samples.insert(pause.samples.end(), heard.begin(), heard.end());
    const std::span<qint16> added = std::span(pause.samples).subspan(kept);
    pause.echo.remove(added, from - pause.modelFrom);
    return voice.feed(added);
}

void RepetitionListener::tellInputTrouble() {
    view.showInputTrouble(voice.clipped() ? InputTrouble::TooLoud
                          : voice.noisy() ? InputTrouble::TooNoisy
                                          : InputTrouble::None);
}

// Speech after the early verdict makes it too short for the pause.
void RepetitionListener::forgetEarlyAnswer(Pause& pause) {
    pause.earlyTicket = 0;
    pause.earlyAnswer.reset();
}

// The pause so far is scored at once: the verdict shows while the learner may still repeat.
void RepetitionListener::learnerStopped() {
    if (!scorer)
        return;
    const int ticket = scorer->scorePause(running->sentence.said, running->samples, running->repetitions);
    running->earlyTicket = ticket;
    waiting.insert(ticket, {running->sentence, running->samples, false, true, false});
}

// A pause heard to its end: the answer given when the learner stopped serves when nothing was said after.
void RepetitionListener::closePause(Pause pause) {
    if (pause.sentence.index == shownIndex)
        tellInputTrouble();
    // A pause with speech is kept whole until the recogniser tells where the repetition lies.
    if (pause.spoke) {
        kept.insert(pause.sentence.index, {pause.sentence, pause.samples, {}});
        Q_EMIT repetitionKept();
    }
    Request request{pause.sentence, std::move(pause.samples), pause.cutShort, pause.spoke, true};
    if (pause.earlyAnswer) {
        finish(request, *pause.earlyAnswer);
        tellWhenScoringDone();
        return;
    }
    if (pause.earlyTicket != 0) {
        waiting[pause.earlyTicket] = std::move(request);
        return;
    }
    if (scorer) {
        const int ticket = scorer->scorePause(request.sentence.said, request.samples, pause.repetitions);
        waiting.insert(ticket, std::move(request));
    }
}

void RepetitionListener::pauseScored(int ticket, const std::vector<SpokenScore>& repetitions) {
    const auto found = waiting.find(ticket);
    if (found == waiting.end())
        return;
    const Request request = std::move(*found);
    waiting.erase(found);
    if (!request.final) {
        earlyAnswered(ticket, repetitions);
        return;
    }
    finish(request, repetitions);
    tellWhenScoringDone();
}

// A run waiting for its last score is stored once nothing is awaited, however the last pause was settled.
void RepetitionListener::tellWhenScoringDone() {
    if (!isScoring())
        Q_EMIT scoringDone();
}

void RepetitionListener::earlyAnswered(int ticket, const std::vector<SpokenScore>& repetitions) {
    const auto asked = [ticket](const Pause& pause) { return pause.earlyTicket == ticket; };
    Pause* pause = running && asked(*running) ? &*running : nullptr;
    if (const auto found = std::ranges::find_if(ending, asked); found != ending.end())
        pause = &*found;
    if (!pause)
        return;
    pause->earlyAnswer = repetitions;
    show(pause->sentence, repetitions);
}

// Every repetition found goes into the run; a pause with none counts once, as not heard. Words missed by a
// repetition the next model cut short are no words the learner missed.
void RepetitionListener::finish(const Request& request, const std::vector<SpokenScore>& repetitions) {
    show(request.sentence, repetitions);
    if (repetitions.empty()) {
        Q_EMIT repetitionScored({request.sentence.said, std::nullopt, {}});
        if (request.spoke)
            kept.insert(request.sentence.index,
                        {request.sentence, request.samples, nothingCaught(request.sentence.said)});
        return;
    }
    const int pauseMs = int(qint64(request.samples.size()) / samplesPerMs);
    for (const SpokenScore& repetition : repetitions) {
        const bool cutShort =
            request.cutShort && &repetition == &repetitions.back() && repetition.endMs > pauseMs - cutShortMs;
        SpokenRepetition heard{request.sentence.said, repetition.percent, {}};
        for (const WordHeard& word : repetition.words) {
            if (repetition.percent && !word.heard && !cutShort)
                heard.missed.append(word.word);
            if (word.heard && !word.nearMiss.isEmpty())
                heard.nearMisses.append({word.word, word.nearMiss});
        }
        Q_EMIT repetitionScored(heard);
    }
    kept.insert(request.sentence.index,
                {request.sentence, repetitionVoice(request.samples, repetitions.back()), repetitions.back()});
}

// The latest repetition's verdict, under its own sentence only.
void RepetitionListener::show(const ListenedSentence& sentence, const std::vector<SpokenScore>& repetitions) {
    if (sentence.index != shownIndex)
        return;
    view.showWordsHeard(repetitions.empty() ? nothingCaught(sentence.said) : repetitions.back());
    verdictShown = true;
}

bool RepetitionListener::isScoring() const {
    return !ending.empty() ||
           std::ranges::any_of(waiting, [](const Request& request) { return request.final; });
}

void RepetitionListener::stopDrill() {
    drilling = false;
    endRepetition();
    stopping = true;
    stopWhenHeard();
}

void RepetitionListener::stopWhenHeard() {
    if (!stopping || !ending.empty() || !microphone)
        return;
    stopping = false;
    listenTimer->setEnabled(false);
    microphone->stop();
}

void RepetitionListener::forget() {
    kept.clear();
    waiting.clear();
    ending.clear();
    running.reset();
    playing.reset();
    shownIndex = -1;
    verdictShown = false;
    view.showWordsHeard({});
}

QList<KeptRepetition> RepetitionListener::keptRepetitions() const {
    QList<KeptRepetition> repetitions = kept.values();
    std::ranges::sort(repetitions, {}, [](const KeptRepetition& kept) { return kept.sentence.index; });
    return repetitions;
}

void RepetitionListener::restore(const QList<KeptRepetition>& repetitions) {
    for (const KeptRepetition& repetition : repetitions)
        kept.insert(repetition.sentence.index, repetition);
}

// A microphone lost during the drill (a sound server restarted, a microphone plugged back in) is asked for
// again at each model, so that the learner is heard from the next pause on.
void RepetitionListener::reopenLostMicrophone() {
    if (drilling && microphone && !microphone->isRecording() && microphone->start())
        listenTimer->setEnabled(true);
}

// An unplugged microphone ends the listening, never the lesson: what was heard is still scored.
void RepetitionListener::microphoneEnded() {
    pauseTimer->setEnabled(false);
    listenTimer->setEnabled(false);
    if (running) {
        running->end = running->start + qint64(running->samples.size());
        ending.push_back(std::move(*running));
        running.reset();
    }
    std::vector<Pause> heard = std::exchange(ending, {});
    for (Pause& pause : heard) {
        if (!pause.samples.empty())
            closePause(std::move(pause));
    }
    stopping = false;
    view.showVoiceLevel(0);
    tellCannotHear();
}

void RepetitionListener::tellCannotHear() {
    if (cannotHearTold)
        return;
    cannotHearTold = true;
    view.showCannotHear();
}
