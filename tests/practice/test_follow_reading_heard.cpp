#include "audio/audio_media_player.h"
#include "content/wav_file.h"
#include "history/history_store.h"
#include "platform/screen_timer.h"
#include "practice/follow_reading_screen.h"
#include "practice/follow_timing.h"
#include "speech/threaded_repetition_scorer.h"
#include "speech_voice.h"
#include "support/lesson_fixture.h"
#include "support/null_sink_server.h"
#include "support/test_services.h"
#include "support/tone_files.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <cmath>

namespace {

const QString sentence = "Where is the nearest railway station?";

// The program's own sound system, with the recogniser linked in rather than loaded as a module.
class HeardPlayers : public AudioMediaPlayerFactory {
public:
    RepetitionScorer* repetitionScorer() override { return &scorer; }

private:
    ThreadedRepetitionScorer scorer;
};

// The real screen, counting the notices it is given.
class NoticeCountingScreen : public FollowReadingScreen {
public:
    using FollowReadingScreen::FollowReadingScreen;
    void showSoundLost(const QString& text) override {
        ++soundLostTold;
        FollowReadingScreen::showSoundLost(text);
    }
    void showCannotHear() override {
        ++cannotHearTold;
        FollowReadingScreen::showCannotHear();
    }
    int soundLostTold = 0;
    int cannotHearTold = 0;
};

constexpr int monitorRate = 44100;

// How long a 16-bit mono recording at monitorRate holds a tone of that frequency: 10 ms windows whose
// energy lies mostly at it (Goertzel), which speech never gives.
qint64 toneMs(const QByteArray& recording, double frequency) {
    const auto* samples = reinterpret_cast<const qint16*>(recording.constData());
    const qsizetype count = recording.size() / 2;
    const int window = monitorRate / 100;
    const double coefficient = 2 * std::cos(2 * M_PI * frequency / monitorRate);
    qint64 sounded = 0;
    for (qsizetype start = 0; start + window <= count; start += window) {
        double before = 0, last = 0, energy = 0;
        for (int i = 0; i < window; ++i) {
            const double sample = samples[start + i] / 32768.0;
            energy += sample * sample;
            const double next = sample + coefficient * last - before;
            before = last;
            last = next;
        }
        const double atFrequency = (last * last + before * before - coefficient * last * before) * 2 / window;
        if (energy / window > 1e-4 && atFrequency > 0.7 * energy)
            sounded += 10;
    }
    return sounded;
}

} // namespace

// The real follow-reading screen against a private PulseAudio server whose microphone hears what its null
// sink plays: a repetition leaving a word out, played into the sink in the pause, is scored and reaches the
// learning record with that word missed.
class TestFollowReadingHeard : public QObject {
    Q_OBJECT
    NullSinkServer server;
    QTemporaryDir folder;

private Q_SLOTS:
    void initTestCase() {
        if (QStandardPaths::findExecutable("paplay").isEmpty())
            QSKIP("paplay is not installed (scripts/install-deps.sh installs it)");
        if (!server.startAsTheMicrophone())
            QSKIP(qPrintable("PulseAudio could not start here with a microphone: " + server.error()));
    }

    void cleanupTestCase() { server.stop(); }

    void aRepetitionIsScoredIntoTheRecord() {
        const Speech learner = SpeechVoice(false, false).speak("Where is the railway station?");
        const QString learnerFile = folder.filePath("learner.wav");
        QVERIFY(writeFile(learnerFile, monoWav(learner.samples, learner.sampleRate)));

        TestServices test;
        HeardPlayers players;
        PreciseTimerSource timers;
        Services services = test.servicesWith(players, timers);
        // A model of 4 s of quiet at normal speed: the pause after it runs from 4 s to 10.4 s, room for the
        // sound server's delay of up to a second on a busy machine.
        writeActiveLessonFile(test.folder, {{1, sentence, true, true, recordingWav({{4000, 0}}, 16000)}}, 1);
        FollowReadingScreen screen(services);
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen));
        auto* start = screen.findChild<QAbstractButton*>(FollowReadingControls::start);
        QTest::mouseClick(start, Qt::LeftButton);
        QTest::qWait(4300);
        QProcess learnerSays;
        server.playIntoMicrophone(learnerSays, learnerFile);
        QVERIFY(learnerSays.waitForStarted());
        // The lesson's end, then the score: a few tenths of a second on a quiet machine.
        QTRY_VERIFY_WITH_TIMEOUT(!readHistory(test.services.historyFile).runs.isEmpty(), 60000);
        learnerSays.waitForFinished();

        auto* words = screen.findChild<QLabel*>(FollowReadingControls::wordsHeard);
        qInfo("shown: %s", qPrintable(words->accessibleDescription()));
        QVERIFY(words->accessibleDescription().contains("没听到：nearest"));
        QVERIFY(screen.findChild<QAbstractButton*>(FollowReadingControls::ownVoice)->isEnabled());
        const PracticeRecord run = readHistory(test.services.historyFile).runs.last();
        QCOMPARE(run.spoken.size(), 1);
        const SpokenRepetition& heard = run.spoken.first();
        qInfo("score %d, missed %s", heard.score.value_or(-1), qPrintable(heard.missed.join(' ')));
        QCOMPARE(heard.sentence, sentence);
        QVERIFY(heard.score && *heard.score >= 50 && *heard.score < 100);
        QVERIFY(heard.missed.contains("nearest"));
        screen.close();
    }

    // A lesson of three sentences with 跟读遍数 2, said as a learner says them: the first once and late, the
    // second twice with a word left out the second time, the third not at all while its model, spoken,
    // reaches the microphone as loudspeakers would. Each pause is heard whole and each repetition found in
    // it reaches the record.
    void aLessonOfLearnersRepetitionsReachesTheRecord() {
        const QStringList sentences{"Good morning, Mrs. Green.", "Where is the nearest railway station?",
                                    "I would like a cup of tea."};
        const SpeechVoice learnerVoice(true, false);
        const Speech once = learnerVoice.speak(sentences[0]);
        const Speech whole = learnerVoice.speak(sentences[1]);
        const Speech leftOut = learnerVoice.speak("Where is the railway station?");
        const Speech model = SpeechVoice(false, false).speak(sentences[2]);
        QVERIFY(!once.samples.empty() && !whole.samples.empty() && !leftOut.samples.empty() &&
                !model.samples.empty());
        // The second sentence said twice with 0.6 s between.
        std::vector<qint16> twice = whole.samples;
        twice.resize(twice.size() + size_t(whole.sampleRate * 6 / 10));
        twice.insert(twice.end(), leftOut.samples.begin(), leftOut.samples.end());
        const QString onceFile = folder.filePath("once.wav");
        const QString twiceFile = folder.filePath("twice.wav");
        QVERIFY(writeFile(onceFile, monoWav(once.samples, once.sampleRate)));
        QVERIFY(writeFile(twiceFile, monoWav(twice, whole.sampleRate)));

        TestServices test;
        HeardPlayers players;
        PreciseTimerSource timers;
        Services services = test.servicesWith(players, timers);
        // Two quiet models of 2.5 s: at normal speed with 跟读遍数 2 a sentence lasts 9.75 s, its pause
        // from 2.5 s on.
        const QByteArray quiet = recordingWav({{2500, 0}}, 16000);
        writeActiveLessonFile(test.folder,
                              {{1, sentences[0], true, true, quiet},
                               {1, sentences[1], true, true, quiet},
                               {1, sentences[2], true, true, monoWav(model.samples, model.sampleRate)}},
                              1);
        FollowReadingScreen screen(services);
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen));
        screen.findChild<QLineEdit*>(FollowReadingControls::followTimes)->setText("2");
        QElapsedTimer drill;
        QTest::mouseClick(screen.findChild<QAbstractButton*>(FollowReadingControls::start), Qt::LeftButton);
        drill.start();
        const auto sayAt = [&](qint64 instant, QProcess& learner, const QString& file) {
            QTest::qWait(int(std::max<qint64>(0, instant - drill.elapsed())));
            server.playIntoMicrophone(learner, file);
            return learner.waitForStarted();
        };
        QProcess saysOnce;
        QVERIFY(sayAt(5500, saysOnce, onceFile));
        QProcess saysTwice;
        QVERIFY(sayAt(9750 + 2800, saysTwice, twiceFile));
        QTRY_VERIFY_WITH_TIMEOUT(!readHistory(test.services.historyFile).runs.isEmpty(), 60000);
        saysOnce.waitForFinished();
        saysTwice.waitForFinished();

        const PracticeRecord run = readHistory(test.services.historyFile).runs.last();
        QMap<QString, QList<SpokenRepetition>> heard;
        for (const SpokenRepetition& repetition : run.spoken) {
            qInfo("%s %d missed: %s", qPrintable(repetition.sentence), repetition.score.value_or(-1),
                  qPrintable(repetition.missed.join(' ')));
            heard[repetition.sentence] << repetition;
        }
        QCOMPARE(heard.value(sentences[0]).size(), 1);
        QVERIFY(heard.value(sentences[0]).first().score >= 80);
        QCOMPARE(heard.value(sentences[1]).size(), 2);
        QVERIFY(heard.value(sentences[1]).first().score >= 80);
        QVERIFY(!heard.value(sentences[1]).first().missed.contains("nearest"));
        QVERIFY(heard.value(sentences[1]).last().missed.contains("nearest"));
        QCOMPARE(heard.value(sentences[2]), (QList<SpokenRepetition>{{sentences[2], std::nullopt, {}}}));
        screen.close();
    }

    // The sound server stops during the first sentence and starts again during the third of four: the second
    // and third are neither played nor heard and the learner is told so once; the fourth's model is played
    // into the sink again and the learner's repetition of it is heard and scored.
    void soundAndMicrophoneComeBackWhenTheServerRestarts() {
        const QStringList sentences{"Good morning, Mrs. Green.", "Where is the nearest railway station?",
                                    "It is a fine day today.", "I would like a cup of tea."};
        const Speech learner = SpeechVoice(true, false).speak(sentences[3]);
        const QString learnerFile = folder.filePath("fourth.wav");
        QVERIFY(writeFile(learnerFile, monoWav(learner.samples, learner.sampleRate)));

        TestServices test;
        HeardPlayers players;
        PreciseTimerSource timers;
        Services services = test.servicesWith(players, timers);
        // Models of a 3 kHz tone, told from speech in the sink's monitor.
        constexpr int modelMs = 2000;
        constexpr double modelFrequency = 3000;
        const QByteArray model = toneWav(modelMs / 1000.0, 16000, 1, 0.3, modelFrequency);
        QList<LessonRow> lesson;
        for (const QString& said : sentences)
            lesson.append({1, said, true, true, model});
        writeActiveLessonFile(test.folder, lesson, 1);
        const int sentenceMs = followTiming(modelMs, true, 1, 1).advanceInterval;
        NoticeCountingScreen screen(services);
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen));
        screen.findChild<QLineEdit*>(FollowReadingControls::followTimes)->setText("1");
        QElapsedTimer drill;
        QTest::mouseClick(screen.findChild<QAbstractButton*>(FollowReadingControls::start), Qt::LeftButton);
        drill.start();
        const auto waitUntil = [&drill](qint64 instant) {
            QTest::qWait(int(std::max<qint64>(0, instant - drill.elapsed())));
        };
        QCOMPARE(screen.soundLostTold, 0);

        waitUntil(500);
        server.stop();
        QTRY_COMPARE(screen.cannotHearTold, 1);
        waitUntil(sentenceMs + 500);
        QCOMPARE(screen.soundLostTold, 1);
        auto* words = screen.findChild<QLabel*>(FollowReadingControls::wordsHeard);
        qInfo("shown in the second sentence: %s", qPrintable(words->accessibleDescription()));
        QVERIFY(words->accessibleDescription().contains("无法播放声音"));

        waitUntil(2 * sentenceMs + 1000);
        QVERIFY2(server.startAsTheMicrophone(), qPrintable(server.error()));
        QProcess monitor;
        monitor.start("parec", {"--server=" + server.address(), "--raw", "--latency-msec=20", "-d",
                                server.monitorSource(), "--format=s16le", "--rate=44100", "--channels=1"});
        QVERIFY(monitor.waitForStarted(5000));
        QProcess learnerSays;
        waitUntil(3 * sentenceMs + modelMs + 500);
        server.playIntoMicrophone(learnerSays, learnerFile);
        QVERIFY(learnerSays.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(!readHistory(test.services.historyFile).runs.isEmpty(), 60000);
        learnerSays.waitForFinished();
        monitor.terminate();
        monitor.waitForFinished(5000);

        const qint64 modelHeardMs = toneMs(monitor.readAllStandardOutput(), modelFrequency);
        qInfo("after the restart the model sounded %lld ms of %d", modelHeardMs, modelMs);
        QVERIFY(modelHeardMs >= modelMs - 150 && modelHeardMs <= modelMs + 150);
        QCOMPARE(screen.soundLostTold, 1);
        QCOMPARE(screen.cannotHearTold, 1);
        const PracticeRecord run = readHistory(test.services.historyFile).runs.last();
        QList<SpokenRepetition> fourth;
        for (const SpokenRepetition& repetition : run.spoken) {
            qInfo("%s %d", qPrintable(repetition.sentence), repetition.score.value_or(-1));
            if (repetition.sentence == sentences[3])
                fourth << repetition;
        }
        QCOMPARE(fourth.size(), 1);
        QVERIFY(fourth.first().score >= 80);
        screen.close();
    }
};

QTEST_MAIN(TestFollowReadingHeard)
#include "test_follow_reading_heard.moc"
