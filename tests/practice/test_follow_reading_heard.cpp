#include "audio/audio_media_player.h"
#include "content/wav_file.h"
#include "history/history_store.h"
#include "platform/screen_timer.h"
#include "practice/follow_reading_screen.h"
#include "speech/threaded_repetition_scorer.h"
#include "speech_voice.h"
#include "support/lesson_fixture.h"
#include "support/null_sink_server.h"
#include "support/test_services.h"
#include "support/tone_files.h"

#include <QLabel>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

namespace {

const QString sentence = "Where is the nearest railway station?";

// The program's own sound system, with the recogniser linked in rather than loaded as a module.
class HeardPlayers : public AudioMediaPlayerFactory {
public:
    RepetitionScorer* repetitionScorer() override { return &scorer; }

private:
    ThreadedRepetitionScorer scorer;
};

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
        if (!server.start())
            QSKIP(qPrintable("PulseAudio could not start here: " + server.error()));
        QVERIFY(server.addMicrophone());
        qputenv("PULSE_SERVER", server.address().toUtf8());
    }

    void cleanupTestCase() { server.stop(); }

    void aRepetitionIsScoredIntoTheRecord() {
        const Speech learner = SpeechVoice(false, false).speak("Where is the railway station?");
        const QString learnerFile = folder.filePath("learner.wav");
        QVERIFY(writeFile(learnerFile, monoWav(learner.samples, learner.sampleRate)));

        TestServices test;
        HeardPlayers players;
        PreciseTimerSource timers;
        Services services{test.folder.path(),
                          test.folder.path(),
                          test.folder.settings,
                          timers,
                          players,
                          test.dialogs,
                          test.webPages,
                          test.pointer,
                          test.clock,
                          test.courses,
                          test.services.historyFile};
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
        learnerSays.start("paplay", {"--server=" + server.address(), "--device=lexorin_test", learnerFile});
        QVERIFY(learnerSays.waitForStarted());
        // The lesson's end, then the score: a few tenths of a second on a quiet machine.
        QTRY_VERIFY_WITH_TIMEOUT(!readHistory(test.services.historyFile).runs.isEmpty(), 20000);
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
};

QTEST_MAIN(TestFollowReadingHeard)
#include "test_follow_reading_heard.moc"
