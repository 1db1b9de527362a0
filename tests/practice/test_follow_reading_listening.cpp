#include "content/wav_file.h"
#include "history/history_store.h"
#include "practice/own_voice_playback.h"
#include "practice/voice_activity.h"
#include "settings/setting_keys.h"
#include "support/session_fixture.h"
#include "support/tone_files.h"

#include <QTemporaryFile>
#include <QTest>
#include <cmath>
#include <random>
#include <sys/stat.h>

namespace {

// A stretch of the learner's voice (or the room's), told apart by its constant value.
std::vector<qint16> voice(qint16 value, int samples = 1600) {
    return std::vector<qint16>(size_t(samples), value);
}

// Speech-like sound: noise in syllables of a quarter second, the same for the same voice number.
std::vector<qint16> syllables(double seconds, double level, unsigned voice) {
    std::mt19937 generator(voice);
    std::normal_distribution<double> noise(0, level);
    std::vector<qint16> samples(size_t(seconds * Microphone::sampleRate));
    for (size_t index = 0; index < samples.size(); ++index) {
        const double envelope = std::pow(std::sin(M_PI * double(index) / (Microphone::sampleRate / 4.0)), 2);
        samples[index] = qint16(std::clamp(envelope * noise(generator), -32768.0, 32767.0));
    }
    return samples;
}

double rms(std::span<const qint16> samples) {
    double energy = 0;
    for (const qint16 sample : samples)
        energy += double(sample) * sample;
    return samples.empty() ? 0 : std::sqrt(energy / double(samples.size()));
}

// One lesson of two sentences, recordings of 2 s at normal speed: each sentence is played at 0, its pause
// runs from 2 s to the replay or the next sentence (5.2 s with one repetition).
struct Listening : FollowReadingFixture {
    explicit Listening(bool microphone = true) : FollowReadingFixture(numberedLessons({2, 1})) {
        test.players.microphoneAvailable = microphone;
    }
    FollowReadingSession& startDrill(const QString& read = "1", const QString& follow = "1") {
        FollowReadingSession& following = open();
        following.readTimesEdited(read);
        following.followTimesEdited(follow);
        following.start();
        return following;
    }
    FakeMicrophone& microphone() { return *test.players.microphone(); }
    FakeRepetitionScorer& scorer() { return test.players.scorer; }
    // Advances to the given instant of the drill (from its start) and lets the learner be heard there.
    void hearAt(qint64 instant, qint16 value) {
        test.timers.advance(instant - test.timers.now());
        microphone().hear(voice(value));
    }
    // The learner speaks from the given instant for `ms`, at a steady loudness.
    void sayAt(qint64 instant, int ms, qint16 value) {
        test.timers.advance(instant - test.timers.now());
        microphone().hear(voice(value, ms * 16));
    }
    QList<PracticeRecord> runs() const { return readHistory(test.services.historyFile).runs; }
    // What the sentence player was told, wherever the lesson folder lies.
    QStringList playerCalls() const {
        QStringList calls = player().calls;
        return calls.replaceInStrings(test.folder.path(), QString());
    }
};

} // namespace

class TestFollowReadingListening : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A whole pause is scored once, as the microphone's stream placed it: from the model's end to the next
    // model, however late the sound system delivers it, whenever and however often the learner speaks in it.
    // Cases: 跟读遍数, the input's lag, when the learner starts and for how long (ms, value 3000), and where
    // the voice lies in the pause scored (ms from its start, ms long).
    void aPauseIsScoredWholeOnItsOwnClock_data() {
        QTest::addColumn<QString>("follow");
        QTest::addColumn<int>("lagMs");
        QTest::addColumn<qint64>("saidAt");
        QTest::addColumn<int>("saidMs");
        QTest::addColumn<int>("heardFromMs");
        QTest::addColumn<int>("heardMs");
        // One repetition: the pause runs from 2.0 to 5.2 s, the next sentence's model from there.
        QTest::newRow("at once") << "1" << 0 << qint64(2000) << 1500 << 0 << 1500;
        QTest::newRow("late") << "1" << 0 << qint64(3500) << 1500 << 1500 << 1500;
        QTest::newRow("slow, cut by the next model") << "1" << 0 << qint64(4200) << 2000 << 2200 << 1000;
        QTest::newRow("begun over the model") << "1" << 0 << qint64(1500) << 1500 << 0 << 1000;
        QTest::newRow("input a second late") << "1" << 1000 << qint64(3500) << 1500 << 1500 << 1500;
        QTest::newRow("input two seconds late, said to the end")
            << "1" << 2000 << qint64(4000) << 1200 << 2000 << 1200;
        // Three repetitions asked for (2.0–10.4 s), said once.
        QTest::newRow("once for three") << "3" << 0 << qint64(2500) << 2000 << 500 << 2000;
        QTest::newRow("once for three, late input") << "3" << 700 << qint64(9000) << 1400 << 7000 << 1400;
    }
    void aPauseIsScoredWholeOnItsOwnClock() {
        QFETCH(QString, follow);
        QFETCH(int, lagMs);
        QFETCH(qint64, saidAt);
        QFETCH(int, saidMs);
        QFETCH(int, heardFromMs);
        QFETCH(int, heardMs);
        Listening listening;
        listening.startDrill("1", follow);
        listening.microphone().lagMs = lagMs;
        listening.sayAt(saidAt, saidMs, 3000);
        const qint64 pauseEnd = (follow.toInt() + 1) * 2600;
        listening.test.timers.advance(pauseEnd + lagMs + 100 - listening.test.timers.now());
        // The last request is the pause's: all of it, or all of it up to the learner's stop when nothing was
        // said after (the rest is silence).
        QVERIFY(!listening.scorer().requests.isEmpty());
        const FakeRepetitionScorer::Request& pause = listening.scorer().requests.last();
        QCOMPARE(pause.sentence, QString("Lesson 1 sentence 1."));
        QCOMPARE(pause.repetitions, follow.toInt());
        const size_t pauseSamples = size_t((pauseEnd - 2000) * 16);
        QVERIFY(pause.samples.size() <= pauseSamples);
        std::vector<qint16> heard = pause.samples;
        heard.resize(pauseSamples);
        std::vector<qint16> expected(pauseSamples);
        std::fill_n(expected.begin() + heardFromMs * 16, heardMs * 16, qint16(3000));
        QCOMPARE(heard, expected);
        QCOMPARE(listening.scorer().prepared, (QStringList{"Lesson 1 sentence 1.", "Lesson 1 sentence 2."}));
    }

    // Each repetition the recogniser finds in a pause is one repetition of the run, with its own missed
    // words and near-misses; 回放 plays the last one whole. Said twice with 跟读遍数 2, a word left out the
    // second time.
    void eachRepetitionFoundIsOneRepetition() {
        Listening listening;
        FollowReadingSession& session = listening.startDrill("1", "2");
        listening.sayAt(2200, 1000, 1000);
        listening.sayAt(3600, 1200, 2000);
        listening.test.timers.advance(7800 - listening.test.timers.now() + 100);
        // Asked when the learner first stopped, and again after the second repetition, which serves for the
        // whole pause.
        QCOMPARE(listening.scorer().requests.size(), 2);
        listening.scorer().answerPause(
            1, {{100, {}, 200, 1200, {{"Lesson", "s→∅"}}}, {75, {"sentence"}, 1600, 2800}});
        listening.test.timers.advance(20'000);
        listening.scorer().answerPause(2, {});
        const QList<PracticeRecord> runs = listening.runs();
        QCOMPARE(runs.size(), 1);
        QCOMPARE(runs.first().spoken,
                 (QList<SpokenRepetition>{{"Lesson 1 sentence 1.", 100, {}, {{"Lesson", "s→∅"}}},
                                          {"Lesson 1 sentence 1.", 75, {"sentence"}},
                                          {"Lesson 1 sentence 2.", std::nullopt, {}}}));
        session.showRepeatedSentence(-1);
        session.playOwnVoice();
        const MediaPlayerLog& own = listening.test.players.log(listening.test.players.playerCount() - 1);
        QCOMPARE(own.openedContents.last(), monoWav(voice(2000, 1200 * 16), Microphone::sampleRate));
    }

    // Repetitions kept when the learner leaves in the middle of a lesson are there again on coming back to
    // it: 回放 plays them until the lesson starts afresh. Another lesson, or a lesson file whose sentence
    // changed meanwhile, brings none back.
    void keptRepetitionsSurviveComingBack_data() {
        QTest::addColumn<QString>("lessonBack");
        QTest::addColumn<bool>("sentenceChanged");
        QTest::addColumn<bool>("playedBack");
        QTest::newRow("the same lesson") << "1" << false << true;
        QTest::newRow("another lesson") << "2" << false << false;
        QTest::newRow("the sentence changed") << "1" << true << false;
    }
    void keptRepetitionsSurviveComingBack() {
        QFETCH(QString, lessonBack);
        QFETCH(bool, sentenceChanged);
        QFETCH(bool, playedBack);
        Listening listening;
        FollowReadingSession& first = listening.startDrill();
        listening.sayAt(2200, 1000, 1000);
        listening.test.timers.advance(5600 - listening.test.timers.now());
        for (qsizetype request = 0; request < listening.scorer().requests.size(); ++request)
            listening.scorer().answerPause(request, {{100, {}, 200, 1200}});
        first.leave();
        QVERIFY(listening.view.ownPlayback);

        listening.store(Sections::followReadingLesson, perSeriesKey(listening.test.folder.settings),
                        lessonBack);
        if (sentenceChanged) {
            QList<QStringList> lessons = numberedLessons({2, 1});
            lessons[0][0] = QStringLiteral("Another first sentence.");
            QVERIFY(QFile::remove(listening.test.folder.filePath("myaway.lsn")));
            writeActiveLessonFile(listening.test.folder, lessons);
        }
        listening.view.ownPlayback = false;
        FollowReadingSession& again = listening.open();
        QCOMPARE(listening.view.ownPlayback, playedBack);
        again.playOwnVoice();
        QCOMPARE(listening.view.playingBack.size(), playedBack ? 1 : 0);
        if (!playedBack)
            return;
        const MediaPlayerLog& own = listening.test.players.log(listening.test.players.playerCount() - 1);
        QCOMPARE(own.openedContents.last(), monoWav(voice(1000, 1000 * 16), Microphone::sampleRate));
    }

    // The verdict shows as soon as the learner stops, under the sentence said, while its pause runs; a later
    // repetition's verdict replaces it, and one that comes after the next sentence has started is stored
    // but never shown under it.
    void theVerdictFollowsTheLearnerUnderItsOwnSentence() {
        Listening listening;
        listening.startDrill("1", "2");
        listening.sayAt(2500, 1000, 3000);
        // Stopped at 3.5 s: asked within the detector's fifth of a second and the next look at the stream.
        listening.test.timers.advance(3500 + VoiceActivity::stopFrames * 20 +
                                      RepetitionListener::listenIntervalMs - listening.test.timers.now());
        QCOMPARE(listening.scorer().requests.size(), 1);
        QCOMPARE(listening.scorer().requests.first().samples.size(),
                 size_t((1500 + VoiceActivity::stopFrames * 20) * 16));
        listening.scorer().answerPause(0, {{100, {}, 500, 1500}});
        QCOMPARE(listening.view.sentence, QString("Lesson 1 sentence 1."));
        QCOMPARE(listening.view.wordsHeard.last().percent, std::optional<int>(100));
        // Said again, a word left out: its verdict replaces the first.
        listening.sayAt(5000, 1000, 3000);
        listening.test.timers.advance(6300 - listening.test.timers.now());
        QCOMPARE(listening.scorer().requests.size(), 2);
        // The pause ends (7.8 s) before this answer; nothing more was said, so it serves as the pause's.
        listening.test.timers.advance(8000 - listening.test.timers.now());
        QCOMPARE(listening.scorer().requests.size(), 2);
        QCOMPARE(listening.view.sentence, QString("Lesson 1 sentence 2."));
        QVERIFY(listening.view.wordsHeard.last().sentence.isEmpty());
        listening.scorer().answerPause(1, {{100, {}, 500, 1500}, {80, {"sentence"}, 3000, 4000}});
        QVERIFY2(listening.view.wordsHeard.last().sentence.isEmpty(), "shown under the next sentence");
        listening.test.timers.advance(20'000);
        listening.scorer().answerPause(2, {});
        QCOMPARE(listening.runs().first().spoken,
                 (QList<SpokenRepetition>{{"Lesson 1 sentence 1.", 100, {}},
                                          {"Lesson 1 sentence 1.", 80, {"sentence"}},
                                          {"Lesson 1 sentence 2.", std::nullopt, {}}}));
    }

    // The verdict given while the last pause still ran serves as that pause's: once the lagging stream has
    // brought the pause's end, the run is stored without waiting for a score that will never be asked for.
    void anEarlyVerdictInTheLastPauseEndsTheRun() {
        Listening listening;
        listening.startDrill("1", "1");
        listening.microphone().lagMs = 300;
        listening.test.timers.advance(8000);
        QCOMPARE(listening.scorer().requests.size(), 1);
        listening.scorer().answerPause(0, {});
        listening.sayAt(10'000, 1000, 3000);
        listening.test.timers.advance(11'500 - listening.test.timers.now());
        QCOMPARE(listening.scorer().requests.size(), 2);
        listening.scorer().answerPause(1, {{100, {}, 800, 1800}});
        listening.test.timers.advance(20'000);
        QCOMPARE(listening.scorer().requests.size(), 2);
        QCOMPARE(listening.runs().size(), 1);
        QCOMPARE(listening.runs().first().spoken,
                 (QList<SpokenRepetition>{{"Lesson 1 sentence 1.", std::nullopt, {}},
                                          {"Lesson 1 sentence 2.", 100, {}}}));
    }

    // Words the next model cut off are not words the learner missed: a repetition still being said when the
    // pause ended keeps its score but names no missed word.
    void aRepetitionCutShortNamesNoMissedWord() {
        Listening listening;
        listening.startDrill("1", "1");
        listening.sayAt(4000, 1500, 3000);
        listening.test.timers.advance(5300 - listening.test.timers.now());
        QCOMPARE(listening.scorer().requests.size(), 1);
        listening.scorer().answerPause(0, {{50, {"sentence"}, 2000, 3200}});
        listening.test.timers.advance(20'000);
        listening.scorer().answerPause(1, {});
        QCOMPARE(listening.runs().first().spoken.first(), (SpokenRepetition{"Lesson 1 sentence 1.", 50, {}}));
    }

    // Each score is shown and goes into the run; the run is stored once its last repetition is scored, or
    // when the screen goes before that.
    void theRunHoldsEveryScoredRepetition_data() {
        QTest::addColumn<bool>("leaveBeforeTheLastScore");
        QTest::newRow("scored before leaving") << false;
        QTest::newRow("left before the last score") << true;
    }
    void theRunHoldsEveryScoredRepetition() {
        QFETCH(bool, leaveBeforeTheLastScore);
        Listening listening;
        listening.startDrill();
        listening.hearAt(3000, 100);
        listening.test.timers.advance(5200 - 3000);
        listening.scorer().answer(75, {"sentence"});
        listening.hearAt(8000, 200);
        listening.test.timers.advance(10'400 - 8000);
        QCOMPARE(listening.scorer().requests.size(), 2);
        QVERIFY2(listening.runs().isEmpty(), "stored before its last repetition was scored");
        QCOMPARE(listening.setting("listenlesson", "4001"), QString("2"));
        if (leaveBeforeTheLastScore) {
            listening.session->leave();
        } else {
            listening.scorer().answer(std::nullopt);
        }
        const QList<PracticeRecord> runs = listening.runs();
        QCOMPARE(runs.size(), 1);
        QVERIFY(runs.first().finished);
        QList<SpokenRepetition> expected{{"Lesson 1 sentence 1.", 75, {"sentence"}}};
        if (!leaveBeforeTheLastScore)
            expected.append({"Lesson 1 sentence 2.", std::nullopt, {}});
        QCOMPARE(runs.first().spoken, expected);
        // The first sentence's score came when the second had started: kept, not shown under it.
        QVERIFY(std::ranges::none_of(listening.view.wordsHeard,
                                     [](const SpokenScore& shown) { return shown.percent == 75; }));
    }

    // Without a microphone, or with one unplugged halfway, the lesson plays exactly as it would unheard, and
    // the learner is told once.
    void aMissingMicrophoneNeverStopsTheLesson_data() {
        QTest::addColumn<bool>("present");
        QTest::addColumn<qint64>("unpluggedAt");
        QTest::addColumn<int>("scored");
        QTest::newRow("none") << false << qint64(-1) << 0;
        QTest::newRow("unplugged while the second model plays") << true << qint64(7000) << 1;
        QTest::newRow("unplugged while the model plays") << true << qint64(1000) << 0;
    }
    void aMissingMicrophoneNeverStopsTheLesson() {
        QFETCH(bool, present);
        QFETCH(qint64, unpluggedAt);
        QFETCH(int, scored);
        Listening unheard(false);
        unheard.startDrill();
        unheard.test.timers.advance(20'000);
        Listening listening(present);
        FollowReadingSession& session = listening.startDrill();
        if (unpluggedAt > 3000)
            listening.hearAt(3000, 100);
        if (unpluggedAt >= 0) {
            listening.test.timers.advance(unpluggedAt - listening.test.timers.now());
            listening.microphone().unplug();
        }
        listening.test.timers.advance(20'000 - listening.test.timers.now());
        QCOMPARE(listening.playerCalls(), unheard.playerCalls());
        QCOMPARE(listening.setting("listenlesson", "4001"), QString("2"));
        QCOMPARE(listening.scorer().requests.size(), scored);
        QCOMPARE(listening.view.cannotHear, 1);
        session.start();
        listening.test.timers.advance(20'000);
        QCOMPARE(listening.view.cannotHear, 1);
    }

    // A microphone lost while the first model plays (its sound server stopped) and back before the second:
    // it is opened again as the second model starts, and the learner is heard from that pause on, told once.
    void aMicrophoneBackIsHeardFromTheNextModel() {
        Listening listening(true);
        listening.startDrill();
        listening.test.timers.advance(1000);
        listening.microphone().unplug();
        listening.test.timers.advance(2000);
        listening.microphone().available = true;
        const int starts = listening.microphone().starts;
        listening.test.timers.advance(5100 - listening.test.timers.now());
        QCOMPARE(listening.microphone().starts, starts);
        listening.test.timers.advance(200);
        QCOMPARE(listening.microphone().starts, starts + 1);
        QVERIFY(listening.microphone().isRecording());
        listening.sayAt(8000, 1000, 3000);
        listening.test.timers.advance(20'000 - listening.test.timers.now());
        QCOMPARE(listening.scorer().requests.size(), 1);
        QCOMPARE(listening.scorer().requests.first().sentence, QString("Lesson 1 sentence 2."));
        QCOMPARE(listening.view.cannotHear, 1);
    }

    // The model, played through loudspeakers, reaches the microphone late and quieter, with the room's
    // ring: its end lies in the pause. With the learner silent nothing of the pause is taken for speech (no
    // early verdict asked, the pause scored as quiet); a learner who starts over it is heard whole.
    void theModelThroughLoudspeakersIsNeverTheLearner_data() {
        QTest::addColumn<double>("delaySeconds");
        QTest::addColumn<double>("level");
        QTest::addColumn<bool>("learnerSpeaks");
        QTest::newRow("0.3 s late at 0.7, silent") << 0.3 << 0.7 << false;
        QTest::newRow("0.6 s late at 0.3, silent") << 0.6 << 0.3 << false;
        QTest::newRow("0.3 s late at 0.7, spoken over") << 0.3 << 0.7 << true;
        QTest::newRow("0.6 s late at 0.3, spoken over") << 0.6 << 0.3 << true;
        QTest::newRow("headphones, spoken") << 0.3 << 0.0 << true;
    }
    void theModelThroughLoudspeakersIsNeverTheLearner() {
        QFETCH(double, delaySeconds);
        QFETCH(double, level);
        QFETCH(bool, learnerSpeaks);
        constexpr int rate = Microphone::sampleRate;
        const std::vector<qint16> model = syllables(2.0, 6000, 1);
        Listening listening;
        QVERIFY(QFile::remove(listening.test.folder.filePath("myaway.lsn")));
        writeActiveLessonFile(listening.test.folder,
                              {{1, "Lesson 1 sentence 1.", true, true, monoWav(model, rate)},
                               {1, "Lesson 1 sentence 2.", true, true, monoWav(model, rate)},
                               {2, "Lesson 2 sentence 1.", true, true, monoWav(model, rate)}},
                              2);
        // The direct sound, and reflections dying away over 0.2 s.
        const size_t delay = size_t(delaySeconds * rate);
        const std::vector<std::pair<size_t, double>> room{
            {0, 1.0}, {80, 0.3}, {400, -0.2}, {1600, 0.1}, {3200, 0.05}};
        std::vector<double> heard(size_t(5 * rate), 0.0);
        for (size_t at = 0; at < model.size(); ++at) {
            for (const auto& [tap, weight] : room)
                heard[at + delay + tap] += level * weight * model[at];
        }
        // The learner starts 0.1 s into the pause, over the model's end.
        const std::vector<qint16> learner = syllables(1.5, 6000, 2);
        const size_t saidFrom = size_t(2.1 * rate);
        for (size_t at = 0; learnerSpeaks && at < learner.size(); ++at)
            heard[saidFrom + at] += learner[at];
        // The room's own hiss under everything.
        std::mt19937 generator(4);
        std::uniform_int_distribution<int> hiss(-60, 60);
        std::vector<qint16> microphone;
        for (const double sample : heard)
            microphone.push_back(qint16(std::clamp(sample + hiss(generator), -32768.0, 32767.0)));

        listening.startDrill();
        listening.microphone().hear(microphone);
        listening.test.timers.advance(5600);
        // One score asked for the pause: at its end when nothing sounded like speech, else when the learner
        // stopped.
        const QList<FakeRepetitionScorer::Request> asked = listening.scorer().requests;
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked.first().sentence, QString("Lesson 1 sentence 1."));
        const std::vector<qint16>& pause = asked.first().samples;
        if (!learnerSpeaks) {
            const double echoLevel = rms(std::span(microphone).subspan(size_t(rate), size_t(rate)));
            QCOMPARE(pause.size(), size_t(3.2 * rate));
            const double left = rms(std::span(pause).first(size_t(rate)));
            qInfo("the model's end left at %.1f dB of the echo", 20 * std::log10(left / echoLevel));
            QVERIFY(left < echoLevel / 30);
            return;
        }
        QVERIFY(pause.size() >= size_t(0.1 * rate) + learner.size());
        const std::span<const qint16> kept = std::span(pause).subspan(size_t(0.1 * rate), learner.size());
        double product = 0, keptEnergy = 0, learnerEnergy = 0;
        for (size_t at = 0; at < learner.size(); ++at) {
            product += double(kept[at]) * learner[at];
            keptEnergy += double(kept[at]) * kept[at];
            learnerEnergy += double(learner[at]) * learner[at];
        }
        const double likeness = product / std::sqrt(keptEnergy * learnerEnergy);
        qInfo("the learner kept with a likeness of %.3f", likeness);
        QVERIFY(likeness > 0.95);
    }

    // The meter moves only in the pauses, and rests at 0 when one ends.
    void theMeterShowsTheVoiceOnlyInThePauses() {
        Listening listening;
        listening.startDrill();
        listening.hearAt(1000, 16384);
        QVERIFY(listening.view.voiceLevels.isEmpty());
        listening.hearAt(3000, 16384);
        QCOMPARE(listening.view.voiceLevels.size(), 1);
        QVERIFY(listening.view.voiceLevels.last() > 0.49);
        listening.test.timers.advance(5200 - 3000);
        QCOMPARE(listening.view.voiceLevels.last(), 0.0);
    }

    // Between drills the learner hears each repeated sentence's model and then the last repetition of it;
    // during a drill, and before any repetition, there is nothing to play.
    void ownVoiceFollowsTheModelBetweenDrills() {
        Listening listening;
        FollowReadingSession& session = listening.startDrill();
        QVERIFY(!listening.view.ownPlayback);
        listening.hearAt(3000, 100);
        listening.hearAt(4000, 101);
        session.playOwnVoice();
        QCOMPARE(listening.test.players.playerCount(), 1);
        listening.hearAt(8000, 200);
        listening.test.timers.advance(10'400 - 8000);
        // Each pause (2.0–5.2 s, 7.2–10.4 s) with the repetition where it was said.
        listening.scorer().answerPause(0, {{90, {"Lesson"}, 1000, 1100}});
        listening.scorer().answerPause(1, {{60, {"sentence"}, 800, 900}});
        QVERIFY(listening.view.ownPlayback);

        session.playOwnVoice();
        QCOMPARE(listening.test.players.playerCount(), 2);
        const MediaPlayerLog& own = listening.test.players.log(1);
        QVERIFY(own.calls.last() == "play");
        // The fixture's models are no recordings: only the voice is heard.
        QCOMPARE(own.openedContents.last(), monoWav(voice(200), Microphone::sampleRate));

        session.showRepeatedSentence(-1);
        QCOMPARE(listening.view.sentence, QString("Lesson 1 sentence 1."));
        QCOMPARE(listening.view.wordsHeard.last().percent, std::optional<int>(90));
        session.playOwnVoice();
        QCOMPARE(own.openedContents.last(), monoWav(voice(100), Microphone::sampleRate));
        session.showRepeatedSentence(-1);
        QCOMPARE(listening.view.sentence, QString("Lesson 1 sentence 1."));

        // The next lesson forgets them.
        session.start();
        QVERIFY(!listening.view.ownPlayback);
        QVERIFY(listening.view.wordsHeard.last().sentence.isEmpty());
        listening.test.timers.advance(20'000);
        QVERIFY(!listening.view.ownPlayback);
    }

    // 下一课 listens to the new lesson as the start button does, and forgets the one left.
    void theNextLessonIsHeardToo() {
        Listening listening;
        FollowReadingSession& session = listening.startDrill();
        listening.hearAt(3000, 1000);
        listening.test.timers.advance(11'000 - 3000);
        QVERIFY(listening.view.ownPlayback);
        QVERIFY(!listening.microphone().isRecording());
        session.nextLesson();
        QVERIFY(listening.microphone().isRecording());
        QVERIFY(!listening.view.ownPlayback);
        const qint64 started = listening.test.timers.now();
        listening.hearAt(started + 3000, 2000);
        listening.test.timers.advance(5200 - 3000);
        // Lesson 1's two pauses, the second a silent one, and lesson 2's.
        QCOMPARE(listening.scorer().requests.size(), 3);
        QCOMPARE(listening.scorer().requests.last().sentence, QString("Lesson 2 sentence 1."));
        QVERIFY(listening.view.ownPlayback);
        listening.scorer().answerPause(2, {{80, {}, 1000, 1100}});
        session.playOwnVoice();
        QCOMPARE(listening.test.players.log(1).openedContents.last(),
                 monoWav(voice(2000), Microphone::sampleRate));
        session.showRepeatedSentence(-1);
        QCOMPARE(listening.view.sentence, QString("Lesson 2 sentence 1."));
    }

    // The learner's voice lies on disk only while the screen that played it is open, and one a killed
    // program left goes at the next visit.
    void theVoiceFileGoesWithTheScreen() {
        Listening listening;
        const QString voiceFile = listening.test.folder.filePath("my_voice.wav");
        QVERIFY(writeFile(voiceFile, "left by a killed program"));
        FollowReadingSession& session = listening.startDrill("1", "1");
        QVERIFY(!QFile::exists(voiceFile));
        listening.hearAt(3000, 1000);
        listening.test.timers.advance(11'000 - 3000);
        const mode_t formerMask = ::umask(022);
        session.playOwnVoice();
        ::umask(formerMask);
        QVERIFY(QFile::exists(voiceFile));
        // Nobody else may hear it.
        struct stat status {};
        QVERIFY(::stat(QFile::encodeName(voiceFile).constData(), &status) == 0);
        QCOMPARE(status.st_mode & 07777, 0600u);
        session.leave();
        listening.session.reset();
        QVERIFY(!QFile::exists(voiceFile));
    }

    // The model is heard first, at the voice's rate, then a breath, then the voice.
    void modelThenVoiceKeepsBothWhole() {
        QTemporaryFile model;
        QVERIFY(model.open());
        model.write(recordingWav({{500, 440}}, 8000));
        model.close();
        const std::vector<qint16> spoken = voice(300, 8000);
        const std::vector<qint16> both =
            modelThenVoice(decodeAudioFile(model.fileName()), spoken, Microphone::sampleRate);
        QCOMPARE(both.size(), size_t(8000 + 6400 + 8000));
        QVERIFY(std::equal(spoken.begin(), spoken.end(), both.end() - 8000));
        QVERIFY(std::all_of(both.begin() + 8000, both.begin() + 14400, [](qint16 s) { return s == 0; }));
        QVERIFY(std::any_of(both.begin(), both.begin() + 8000, [](qint16 s) { return s > 10000; }));
    }
};

QTEST_GUILESS_MAIN(TestFollowReadingListening)
#include "test_follow_reading_listening.moc"
