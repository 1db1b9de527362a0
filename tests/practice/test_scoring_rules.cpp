/*
 * Tests the dictation and typing scoring engines without any screen. A DictationRun or TypingRun
 * is given a sentence with startSentence and then one key at a time; each test then reads the box
 * text, the count of accepted keys and the penalty points. The free functions that turn counts
 * into a score, a verdict, a grade or a speed are tested on their own with table rows. Each
 * `_data` slot fills the columns that the slot of the same name reads with QFETCH.
 */
#include "practice/dictation_rules.h"
#include "practice/typing_rules.h"

#include <QTest>

namespace {
// Starts the sentence, feeds the keys in order and returns the engine so a test can read its
// counters.
DictationRun dictated(const QString& sentence, const QString& keys) {
    DictationRun engine;
    engine.startSentence(sentence);
    for (QChar key : keys)
        engine.typeKey(key);
    return engine;
}
} // namespace

class TestScoringRules : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each row gives the sentence, the keys in order, the box text expected after them, the
    // accepted key count and the penalty points; the box ends with "_" after the typed part.
    void keysMatchAsWrittenOrAsSmallLetter_data() {
        QTest::addColumn<QString>("sentence");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("correct");
        QTest::addColumn<int>("penalty");
        QTest::newRow("first key") << "Good day."
                                   << "g"
                                   << "G_" << 1 << 0;
        QTest::newRow("capital as written") << "Good day."
                                            << "Go"
                                            << "Go_" << 2 << 0;
        // A small letter is taken for a written capital, but a capital for a small letter is
        // refused: g shows "G", O costs 3 points and shows nothing.
        QTest::newRow("capital for a small letter refused") << "Good day."
                                                            << "gO"
                                                            << "G_" << 1 << 3;
        // x, y and z are three wrong keys at the G (3 × 3 = 9 points), so the box shows "G"
        // without counting it; then o is accepted, leaving one correct key.
        QTest::newRow("three wrong keys show it") << "Good day."
                                                  << "xyzo"
                                                  << "Go_" << 1 << 9;
        // x costs 3 and a is right; the next two x's cost 6 more but stop at two wrong keys, so
        // nothing is shown until b is typed: 9 points, 2 correct.
        QTest::newRow("wrong count restarts after a right key") << "abc"
                                                                << "xaxxb"
                                                                << "ab_" << 2 << 9;
        QTest::newRow("blank must match") << "a b"
                                          << "a_ "
                                          << "a _" << 2 << 3;
        QTest::newRow("digit and sign") << "6:45"
                                        << "6:45"
                                        << "6:45_" << 4 << 0;
        // A sentence with no characters takes no key, so every key is charged.
        QTest::newRow("empty sentence") << ""
                                        << "x"
                                        << "_" << 0 << 3;
    }
    void keysMatchAsWrittenOrAsSmallLetter() {
        QFETCH(QString, sentence);
        QFETCH(QString, keys);
        QFETCH(QString, shown);
        QFETCH(int, correct);
        QFETCH(int, penalty);
        const DictationRun engine = dictated(sentence, keys);
        QCOMPARE(engine.boxText(), shown);
        QCOMPARE(engine.correctCount(), correct);
        QCOMPARE(engine.penaltyPoints(), penalty);
    }

    // Text pasted from a word processor holds typographic characters; each is typed with the keyboard's
    // plain keys and shown as stored once typed. What no key types is given.
    static void typographicRows() {
        // Shared by the dictation and typing tests so both engines are held to the same rows;
        // refused is the number of keys charged.
        QTest::addColumn<QString>("sentence");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("refused");
        // clang-format off
        QTest::newRow("curly quotes")        << "“Hi,” she said." << "\"hi,\" she said." << "“Hi,” she said._" << 0;
        QTest::newRow("curly apostrophe")    << "It’s ‘ok’."      << "it's 'ok'."        << "It’s ‘ok’._"      << 0;
        QTest::newRow("dashes")              << "A – b — c."      << "a - b - c."        << "A – b — c._"      << 0;
        QTest::newRow("ellipsis")            << "Wait… no."       << "wait... no."       << "Wait… no._"       << 0;
        // Two dots for the ellipsis show as the dots typed, and the sentence is not complete.
        QTest::newRow("ellipsis half typed") << "Wait…"           << "wait.."            << "Wait.._"          << 0;
        QTest::newRow("non-breaking space")  << "Mr.\u00a0Li"     << "mr. li"            << "Mr.\u00a0Li_"     << 0;
        // After one dot of the ellipsis, a blank is refused where the next dot is expected.
        QTest::newRow("blank for a dot")     << "Wait…"           << "wait. "            << "Wait._"           << 1;
        // Characters no key types are given: shown, and never waited for.
        QTest::newRow("pound sign given")    << "It is £5."       << "it is 5."          << "It is £5._"       << 0;
        QTest::newRow("degrees at the end")  << "It is 30℃"       << "it is 30"          << "It is 30℃_"       << 0;
        // A given character at the start is shown before any key is typed.
        QTest::newRow("given first")         << "¥100"            << "100"               << "¥100_"            << 0;
        QTest::newRow("fraction slash")      << "1⁄2 and °C"      << "12 and c"          << "1⁄2 and °C_"      << 0;
        // clang-format on
    }
    void dictationTakesKeyboardKeysForTypographicCharacters_data() { typographicRows(); }
    void dictationTakesKeyboardKeysForTypographicCharacters() {
        QFETCH(QString, sentence);
        QFETCH(QString, keys);
        QFETCH(QString, shown);
        QFETCH(int, refused);
        const DictationRun engine = dictated(sentence, keys);
        QCOMPARE(engine.boxText(), shown);
        // Every key that is not refused counts as correct, and each refused key costs 3 points.
        QCOMPARE(engine.correctCount(), keys.size() - refused);
        QCOMPARE(engine.penaltyPoints(), 3 * refused);
    }

    void typingTakesKeyboardKeysForTypographicCharacters_data() { typographicRows(); }
    void typingTakesKeyboardKeysForTypographicCharacters() {
        QFETCH(QString, sentence);
        QFETCH(QString, keys);
        QFETCH(QString, shown);
        QFETCH(int, refused);
        TypingRun engine;
        engine.startSentence(sentence);
        int taken = 0;
        for (QChar key : keys)
            taken += engine.typeKey(key);
        QCOMPARE(engine.boxText(), shown);
        QCOMPARE(taken, keys.size() - refused);
        // The sentence is complete only when the box shows the whole stored sentence; the
        // half-typed ellipsis and the refused blank leave it incomplete.
        QCOMPARE(engine.sentenceComplete(), shown == sentence + "_");
    }

    // S starts a sentence (a lesson's first, or again), N moves to the lesson's next sentence, R is a replay.
    void replaysAreFreeTwicePerSentence_data() {
        QTest::addColumn<QString>("steps");
        QTest::addColumn<int>("penalty");
        // clang-format off
        QTest::newRow("two free")                        << "S R R"             << 0;
        QTest::newRow("the third costs")                 << "S R R R"           << 3;
        // Starting the same sentence again does not restore its free replays, so the one replay
        // after the restart is the third and costs 3.
        QTest::newRow("starting again frees nothing")    << "S R R S R"         << 3;
        QTest::newRow("the next sentence has two again") << "S R R N R R"       << 0;
        // Penalties already charged stay when moving on: 3 for the third replay of each sentence,
        // 6 in all.
        QTest::newRow("costs stay when moving on")       << "S R R R N R R R"   << 6;
        // clang-format on
    }
    void replaysAreFreeTwicePerSentence() {
        QFETCH(QString, steps);
        QFETCH(int, penalty);
        DictationRun run;
        for (const QString& step : steps.split(u' ')) {
            if (step == "S")
                run.startSentence("Hi.");
            else if (step == "N")
                run.nextSentence("Yes.");
            else
                run.replayed();
        }
        QCOMPARE(run.penaltyPoints(), penalty);
    }

    void keysAfterTheEndDoNothing() {
        DictationRun run;
        // A key before any sentence is started is neither charged nor counted.
        run.typeKey(u'a');
        QCOMPARE(run.penaltyPoints(), 0);
        run.startSentence("a");
        run.typeKey(u'a');
        run.stop();
        // After stop, a key is neither charged nor counted, so the counts stay at 1 correct and 0
        // points.
        run.typeKey(u'b');
        QCOMPARE(run.penaltyPoints(), 0);
        QCOMPARE(run.correctCount(), 1);
    }

    // The scores fit correct × 100 / (correct + penalty), rounded down: 8 and 3 give 800 / 11 =
    // 72.7, so 72, and 0 and 0 give 0. The rows show that only scores from 80 to 89 move on to the
    // next lesson.
    void scoresAndVerdicts_data() {
        QTest::addColumn<int>("correct");
        QTest::addColumn<int>("penalty");
        QTest::addColumn<int>("score");
        QTest::addColumn<QString>("verdict");
        QTest::addColumn<bool>("movesOn");
        QTest::newRow("60") << 9 << 6 << 60 << "成绩不佳,应该先练练打字。" << false;
        QTest::newRow("72") << 8 << 3 << 72 << "还要努力,建议继续学习本课。" << false;
        QTest::newRow("79") << 79 << 21 << 79 << "还要努力,建议继续学习本课。" << false;
        QTest::newRow("80") << 12 << 3 << 80 << "好成绩,欢迎进入下一课学习!" << true;
        QTest::newRow("89") << 25 << 3 << 89 << "好成绩,欢迎进入下一课学习!" << true;
        // At 90 and above the verdict changes again and the learner is not moved on.
        QTest::newRow("90") << 27 << 3 << 90 << "高水平，是不是课程太简单了。" << false;
        QTest::newRow("100") << 5 << 0 << 100 << "高水平，是不是课程太简单了。" << false;
        QTest::newRow("nothing typed or charged") << 0 << 0 << 0 << "成绩不佳,应该先练练打字。" << false;
    }
    void scoresAndVerdicts() {
        QFETCH(int, correct);
        QFETCH(int, penalty);
        QFETCH(int, score);
        QFETCH(QString, verdict);
        QFETCH(bool, movesOn);
        QCOMPARE(dictationScore(correct, penalty), score);
        QCOMPARE(dictationVerdict(score), verdict);
        QCOMPARE(scoreMovesOn(score), movesOn);
    }

    // With 200 as typingGrade's second argument, the rows place the grade boundaries: 140 and
    // below share one grade, 160 and 170 each have their own, 180 to 199 share one, and 200 and
    // above share the top grade.
    void typingGrades_data() {
        QTest::addColumn<double>("speed");
        QTest::addColumn<QString>("grade");
        QTest::newRow("130") << 130.0 << "成绩不佳。";
        QTest::newRow("140") << 140.0 << "成绩不佳。";
        QTest::newRow("160") << 160.0 << "水平一般。";
        QTest::newRow("170") << 170.0 << "继续努力。";
        QTest::newRow("180") << 180.0 << "好成绩!";
        QTest::newRow("199") << 199.0 << "好成绩!";
        QTest::newRow("200") << 200.0 << "高水平!!";
        QTest::newRow("250") << 250.0 << "高水平!!";
    }
    void typingGrades() {
        QFETCH(double, speed);
        QFETCH(QString, grade);
        QCOMPARE(typingGrade(speed, 200), grade);
    }

    // The rows fit keys × 12 / samples, rounded down: 23 keys in one sample give 276, and 1 key
    // over 3 samples gives 4. That is keys per minute when each sample covers five seconds.
    void typingSpeedAveragesOverTheSamples() {
        QCOMPARE(typingSpeed(23, 1), 276);
        QCOMPARE(typingSpeed(40, 2), 240);
        QCOMPARE(typingSpeed(1, 3), 4);
    }

    // Steps: "S" starts a sentence of 200 a's (or starts it again), a number types that many a's, "5s" is a
    // speed sample, "F" completes the lesson.
    void typingCountersRunOnUntilALessonIsComplete_data() {
        QTest::addColumn<QString>("steps");
        QTest::addColumn<int>("speed");
        QTest::addColumn<int>("best");
        QTest::addColumn<int>("correct");
        // clang-format off
        QTest::newRow("first sample")                 << "S 23 5s"             << 276 << 276 << 23;
        QTest::newRow("averaged since counting began") << "S 23 5s 17 5s"       << 240 << 276 << 40;
        QTest::newRow("a restart counts on")          << "S 23 5s S 17 5s"     << 240 << 276 << 40;
        QTest::newRow("a complete lesson begins anew") << "S 23 5s F S 5 5s"    << 60  << 60  << 5;
        QTest::newRow("best shown until next sample") << "S 23 5s F"           << 276 << 276 << 0;
        QTest::newRow("keys after completion ignored") << "S 23 5s F 5"        << 276 << 276 << 0;
        // clang-format on
    }
    // Example: in "S 23 5s S 17 5s" the restart keeps the counters, so 40 keys over 2 samples give
    // 240 and the best stays 276. In "S 23 5s F S 5 5s" finishLesson clears them, so 5 keys over 1
    // sample give 60.
    void typingCountersRunOnUntilALessonIsComplete() {
        QFETCH(QString, steps);
        QFETCH(int, speed);
        QFETCH(int, best);
        QFETCH(int, correct);
        TypingRun run;
        // Holds the return value of the last sampleSpeed call, and stays 0 if no sample step was
        // run.
        int sampled = 0;
        for (const QString& step : steps.split(u' ')) {
            if (step == "S")
                run.startSentence(QString(200, u'a'));
            else if (step == "5s")
                sampled = run.sampleSpeed();
            else if (step == "F")
                run.finishLesson();
            else
                for (int key = 0; key < step.toInt(); ++key)
                    run.typeKey(u'a');
        }
        QCOMPARE(sampled, speed);
        QCOMPARE(run.bestSpeed(), best);
        QCOMPARE(run.correctCount(), correct);
    }
};

QTEST_GUILESS_MAIN(TestScoringRules)
#include "test_scoring_rules.moc"
