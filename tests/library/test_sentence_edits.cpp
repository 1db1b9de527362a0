/*
 * Tests the edit helpers for prepared sentences: moving a clip's start or end in 0.1 s steps,
 * joining a sentence with the next one, and the listing order that can put unconfirmed sentences
 * first. A local factory builds every sentence with matching sample and millisecond positions, so
 * each test can check that both views of a clip still agree after an edit.
 */
#include "library/sentence_edits.h"

#include <QTest>

namespace {

const int rate = 16000;

// A sentence of lesson 1 in a 10 s recording at 16 kHz: its clip from `startMs` for `lengthMs`.
PreparedSentence sentence(const QString& text, qint64 startMs, qint64 lengthMs,
                          SentenceCheck::Verdict verdict = SentenceCheck::Verdict::Confirmed,
                          const QString& audio = "a.wav") {
    PreparedSentence made;
    made.check.lesson = 1;
    made.check.sentence = text;
    made.check.verdict = verdict;
    // Only Confirmed sentences get 100 percent; every other verdict gets 0.
    made.check.percent = verdict == SentenceCheck::Verdict::Confirmed ? 100 : 0;
    made.listened = true;
    made.audioPath = audio;
    made.sampleRate = rate;
    // At 16000 Hz a millisecond is 16 samples, so a clip at 1000 ms starts at sample 16000, and
    // 2000 ms spans 32000 samples.
    made.firstSample = startMs * rate / 1000;
    made.sampleCount = lengthMs * rate / 1000;
    made.check.startMs = startMs;
    made.check.lengthMs = lengthMs;
    // The recording lasts 10 s, which is 160000 samples. This bounds how far a clip's end may
    // move.
    made.recordingSamples = 10 * rate;
    return made;
}

} // namespace

class TestSentenceEdits : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each step moves the clip by 0.1 s, never out of its recording nor shorter than a step.
    void aClipMovesByStepsWithinItsRecording_data() {
        QTest::addColumn<bool>("start");
        QTest::addColumn<int>("steps");
        QTest::addColumn<qint64>("startMs");
        QTest::addColumn<qint64>("lengthMs");
        QTest::addColumn<bool>("moved");
        // From a clip at 1.0 s lasting 2.0 s.
        QTest::newRow("start later") << true << 1 << 1100LL << 1900LL << true;
        QTest::newRow("start earlier") << true << -3 << 700LL << 2300LL << true;
        QTest::newRow("end later") << false << 2 << 1000LL << 2200LL << true;
        QTest::newRow("end earlier") << false << -1 << 1000LL << 1900LL << true;
        // Eleven steps back from 1.0 s would start at -0.1 s, so nothing moves and the call
        // returns false.
        QTest::newRow("start before the recording") << true << -11 << 1000LL << 2000LL << false;
        // Seventy-one steps from the end at 3.0 s would reach 10.1 s, past the 10 s recording.
        QTest::newRow("end after the recording") << false << 71 << 1000LL << 2000LL << false;
        // Twenty steps would put the start at 3.0 s, on the end itself, which leaves a clip of
        // zero length and is refused.
        QTest::newRow("start past its end") << true << 20 << 1000LL << 2000LL << false;
        // Nineteen steps leave 100 ms, one step, the shortest clip the move accepts.
        QTest::newRow("start to a step before its end") << true << 19 << 2900LL << 100LL << true;
        QTest::newRow("end onto its start") << false << -20 << 1000LL << 2000LL << false;
    }
    void aClipMovesByStepsWithinItsRecording() {
        QFETCH(bool, start);
        QFETCH(int, steps);
        QFETCH(qint64, startMs);
        QFETCH(qint64, lengthMs);
        QFETCH(bool, moved);
        PreparedSentence clip = sentence("Hello.", 1000, 2000);
        // Moved or not, the checks below need samples and milliseconds to agree, so a refused move
        // must leave all four fields as they were.
        QCOMPARE(start ? moveClipStart(clip, steps) : moveClipEnd(clip, steps), moved);
        QCOMPARE(clip.firstSample, startMs * rate / 1000);
        QCOMPARE(clip.sampleCount, lengthMs * rate / 1000);
        QCOMPARE(clip.check.startMs, startMs);
        QCOMPARE(clip.check.lengthMs, lengthMs);
    }

    void joiningMakesOneSentenceOfTwo() {
        QList<PreparedSentence> sentences{
            sentence("Good morning.", 1000, 1200),
            sentence("How are you?", 2500, 1000, SentenceCheck::Verdict::Doubtful),
            sentence("Fine.", 4000, 800)};
        QVERIFY(joinWithNext(sentences, 0));
        QCOMPARE(sentences.size(), 2);
        QCOMPARE(sentences[0].check.sentence, QString("Good morning. How are you?"));
        QCOMPARE(sentences[0].check.startMs, 1000);
        // The joined clip runs from the first start at 1000 ms to the second end at 3500 ms. That
        // makes 2500 ms, with the gap between them included.
        QCOMPARE(sentences[0].check.lengthMs, 2500);
        // As sure as its less sure half.
        QCOMPARE(sentences[0].check.verdict, SentenceCheck::Verdict::Doubtful);
        QCOMPARE(sentences[1].check.sentence, QString("Fine."));
        // Joining removed an entry, so index 1 is now the last one.
        QVERIFY(!joinWithNext(sentences, 1)); // the last has no next one
    }

    void sentencesOfTwoRecordingsAreNotJoined() {
        QList<PreparedSentence> sentences{
            sentence("Lesson one.", 1000, 1200),
            sentence("Lesson two.", 1000, 1200, SentenceCheck::Verdict::Confirmed, "b.wav")};
        // The second sentence differs from the first in both its audio file and its lesson number.
        sentences[1].check.lesson = 2;
        // The join fails, and the list and the first text stay untouched.
        QVERIFY(!joinWithNext(sentences, 0));
        QCOMPARE(sentences.size(), 2);
        QCOMPARE(sentences[0].check.sentence, QString("Lesson one."));
    }

    void theUnconfirmedAreListedFirstOnlyWhenAsked() {
        using Verdict = SentenceCheck::Verdict;
        const QList<PreparedSentence> sentences{
            sentence("a", 0, 500, Verdict::Confirmed), sentence("b", 600, 500, Verdict::Doubtful),
            sentence("c", 1200, 500, Verdict::NotFound), sentence("d", 1800, 500, Verdict::Confirmed),
            sentence("e", 2400, 500, Verdict::Doubtful)};
        QCOMPARE(listedOrder(sentences, false), (QList<qsizetype>{0, 1, 2, 3, 4}));
        // Asked for unconfirmed first, NotFound (2) comes ahead of Doubtful (1, 4), then the
        // confirmed (0, 3). Each group keeps its original order.
        QCOMPARE(listedOrder(sentences, true), (QList<qsizetype>{2, 1, 4, 0, 3}));
    }
};

QTEST_APPLESS_MAIN(TestSentenceEdits)
#include "test_sentence_edits.moc"
