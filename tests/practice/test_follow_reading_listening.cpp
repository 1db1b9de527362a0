#include "content/wav_file.h"
#include "history/history_store.h"
#include "practice/own_voice_playback.h"
#include "support/session_fixture.h"
#include "support/tone_files.h"

#include <QTemporaryFile>
#include <QTest>
#include <sys/stat.h>

namespace {

// A stretch of the learner's voice (or the room's), told apart by its constant value.
std::vector<qint16> voice(qint16 value, int samples = 1600) {
    return std::vector<qint16>(size_t(samples), value);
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
    // Only what is said in a pause is scored, once per repetition: what the microphone hears while the model
    // plays is dropped, and a pause it delivered nothing in is no repetition. Cases: read and follow counts,
    // the instants voices are heard at with their values, and the values each scored repetition holds, in
    // order.
    void eachRepetitionIsTheSoundOfItsPause_data() {
        QTest::addColumn<QString>("read");
        QTest::addColumn<QString>("follow");
        QTest::addColumn<QList<qint64>>("instants");
        QTest::addColumn<QList<int>>("heard");
        QTest::addColumn<QList<QList<int>>>("scored");
        // clang-format off
        // One play, one repetition: the pause is 2.0–5.2 s, the second sentence starts at 5.2 s.
        QTest::newRow("1/1") << "1" << "1" << QList<qint64>{500, 2500, 4000, 5500, 8000}
                             << QList<int>{1, 2, 3, 4, 5} << QList<QList<int>>{{2, 3}, {5}};
        // Two repetitions in one pause (2.0–7.8 s) split it in halves at 4.9 s.
        QTest::newRow("1/2") << "1" << "2" << QList<qint64>{2500, 4000, 5000, 7000}
                             << QList<int>{1, 2, 3, 4} << QList<QList<int>>{{1, 2}, {3, 4}};
        // Two plays: a pause after each (2.0–5.2 s and 7.2–10.4 s).
        QTest::newRow("2/1") << "2" << "1" << QList<qint64>{3000, 6000, 8000}
                             << QList<int>{1, 2, 3} << QList<QList<int>>{{1}, {3}};
        // No repetition asked for: the microphone is never consulted.
        QTest::newRow("1/0") << "1" << "0" << QList<qint64>{500, 1500} << QList<int>{1, 2}
                             << QList<QList<int>>{};
        // clang-format on
    }
    void eachRepetitionIsTheSoundOfItsPause() {
        QFETCH(QString, read);
        QFETCH(QString, follow);
        QFETCH(QList<qint64>, instants);
        QFETCH(QList<int>, heard);
        QFETCH(QList<QList<int>>, scored);
        Listening listening;
        listening.startDrill(read, follow);
        for (qsizetype i = 0; i < instants.size(); ++i)
            listening.hearAt(instants[i], qint16(heard[i]));
        listening.test.timers.advance(60'000);
        const QList<FakeRepetitionScorer::Request>& requests = listening.scorer().requests;
        QCOMPARE(requests.size(), scored.size());
        for (qsizetype i = 0; i < requests.size(); ++i) {
            std::vector<qint16> expected;
            for (const int value : scored[i])
                expected.insert(expected.end(), 1600, qint16(value));
            QCOMPARE(requests[i].samples, expected);
        }
        if (!requests.isEmpty())
            QCOMPARE(requests.first().sentence, QString("Lesson 1 sentence 1."));
        QCOMPARE(listening.scorer().prepared, (QStringList{"Lesson 1 sentence 1.", "Lesson 1 sentence 2."}));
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
        // After the line cleared at the lesson's start, the first score as it came.
        const SpokenScore& shown = listening.view.wordsHeard.at(1);
        QCOMPARE(shown.percent, std::optional<int>(75));
        QCOMPARE(shown.words.at(1).heard, false);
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
        listening.scorer().answer(90, {"Lesson"});
        listening.scorer().answer(60, {"sentence"});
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
        std::vector<qint16> first = voice(100);
        first.insert(first.end(), 1600, 101);
        QCOMPARE(own.openedContents.last(), monoWav(first, Microphone::sampleRate));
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
        listening.hearAt(3000, 100);
        listening.test.timers.advance(11'000 - 3000);
        QVERIFY(listening.view.ownPlayback);
        QVERIFY(!listening.microphone().isRecording());
        session.nextLesson();
        QVERIFY(listening.microphone().isRecording());
        QVERIFY(!listening.view.ownPlayback);
        const qint64 started = listening.test.timers.now();
        listening.hearAt(started + 3000, 200);
        listening.test.timers.advance(5200 - 3000);
        QCOMPARE(listening.scorer().requests.size(), 2);
        QCOMPARE(listening.scorer().requests.last().sentence, QString("Lesson 2 sentence 1."));
        QVERIFY(listening.view.ownPlayback);
        session.playOwnVoice();
        QCOMPARE(listening.test.players.log(1).openedContents.last(),
                 monoWav(voice(200), Microphone::sampleRate));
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
        listening.hearAt(3000, 100);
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
