#include "review/memory_model.h"

#include <QTest>

// Reference values come from the published FSRS-6 formulas and default weights worked by hand: a first
// grade's stability is its weight w0..w3; recall is 90 % when the elapsed days equal the stability, so an
// interval at retention 0.9 is the stability rounded. Longer sequences were worked with a calculator from the
// same formulas (each step written out below for the first one), reviewed on the day each interval ended.
Q_DECLARE_METATYPE(Grade)
Q_DECLARE_METATYPE(QList<Grade>)

namespace {

constexpr double tolerance = 5e-4;

bool near(double value, double expected) {
    return std::abs(value - expected) <= tolerance * std::max(1.0, expected);
}

} // namespace

class TestMemoryModel : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void firstGrade_data() {
        QTest::addColumn<Grade>("grade");
        QTest::addColumn<double>("stability");
        QTest::addColumn<double>("difficulty");
        QTest::addColumn<int>("interval");
        // D0(G) = w4 − e^(w5·(G−1)) + 1, bounded to 1..10.
        QTest::newRow("again") << Grade::Again << 0.212 << 6.4133 << 1;
        QTest::newRow("hard") << Grade::Hard << 1.2931 << 5.1122 << 1;
        QTest::newRow("good") << Grade::Good << 2.3065 << 2.1181 << 2;
        QTest::newRow("easy: difficulty bounded to 1") << Grade::Easy << 8.2956 << 1.0 << 8;
    }
    void firstGrade() {
        QFETCH(Grade, grade);
        QFETCH(double, stability);
        QFETCH(double, difficulty);
        QFETCH(int, interval);
        const MemoryModel model;
        const MemoryState state = model.first(grade);
        QVERIFY2(near(state.stability, stability), qPrintable(QString::number(state.stability)));
        QVERIFY2(near(state.difficulty, difficulty), qPrintable(QString::number(state.difficulty)));
        QCOMPARE(model.intervalDays(state.stability), interval);
    }

    void recallAtStabilityIsNinetyPercent_data() {
        QTest::addColumn<double>("stability");
        QTest::newRow("a fifth of a day") << 0.212;
        QTest::newRow("two days") << 2.3065;
        QTest::newRow("a year") << 365.0;
    }
    void recallAtStabilityIsNinetyPercent() {
        QFETCH(double, stability);
        const MemoryModel model;
        QVERIFY(std::abs(model.retrievability(stability, stability) - 0.9) < 1e-12);
        QCOMPARE(model.retrievability(0, stability), 1.0);
        QVERIFY(model.retrievability(2 * stability, stability) < 0.9);
    }

    // Each grade given on the day the previous interval ended.
    void gradeSequence_data() {
        QTest::addColumn<QList<Grade>>("grades");
        QTest::addColumn<QList<double>>("stabilities");
        QTest::addColumn<QList<int>>("intervals");
        const Grade again = Grade::Again, hard = Grade::Hard, good = Grade::Good, easy = Grade::Easy;
        // Second step: R(2, 2.3065) = (1 + 0.98035·2/2.3065)^(−0.1542) = 0.9095;
        // S = 2.3065·(1 + e^1.8722·(11 − 2.1181)·2.3065^(−0.1666)·(e^(0.796·0.0905) − 1)) = 10.964.
        QTest::newRow("good ×5") << QList{good, good, good, good, good}
                                 << QList{2.3065, 10.9643, 46.2802, 162.8622, 497.4472}
                                 << QList{2, 11, 46, 163, 497};
        QTest::newRow("again, then good")
            << QList{again, good, good, good} << QList{0.212, 1.8868, 6.2692, 17.3792} << QList{1, 2, 6, 17};
        // The lapse: 1.4835·2.1181^(−0.0614)·(3.3065^0.2629 − 1)·e^(1.6483·0.0905) = 0.6076.
        QTest::newRow("good, a lapse, good")
            << QList{good, again, good, good} << QList{2.3065, 0.6076, 2.4004, 5.9398} << QList{2, 1, 2, 6};
        QTest::newRow("hard ×3") << QList{hard, hard, hard} << QList{1.2931, 3.2494, 6.7283}
                                 << QList{1, 3, 7};
        QTest::newRow("easy ×2") << QList{easy, easy} << QList{8.2956, 65.6242} << QList{8, 66};
        QTest::newRow("mixed") << QList{good, hard, good, again, good}
                               << QList{2.3065, 7.5133, 26.4079, 2.2027, 4.864} << QList{2, 8, 26, 2, 5};
    }
    void gradeSequence() {
        QFETCH(QList<Grade>, grades);
        QFETCH(QList<double>, stabilities);
        QFETCH(QList<int>, intervals);
        const MemoryModel model;
        MemoryState state;
        int elapsed = 0;
        for (qsizetype step = 0; step < grades.size(); ++step) {
            state = step == 0 ? model.first(grades[step]) : model.next(state, elapsed, grades[step]);
            QVERIFY2(near(state.stability, stabilities[step]),
                     qPrintable(QStringLiteral("step %1: %2").arg(step).arg(state.stability)));
            elapsed = model.intervalDays(state.stability);
            QCOMPARE(elapsed, intervals[step]);
        }
    }

    // I = S/F·(r^(−1/w20) − 1): at 0.8, 2.3065/0.98035·(0.8^(−6.4851) − 1) = 7.65 days.
    void retentionSetting_data() {
        QTest::addColumn<double>("retention");
        QTest::addColumn<int>("interval");
        QTest::newRow("0.9") << 0.9 << 2;
        QTest::newRow("0.8") << 0.8 << 8;
        QTest::newRow("0.95") << 0.95 << 1;
    }
    void retentionSetting() {
        QFETCH(double, retention);
        QFETCH(int, interval);
        QCOMPARE(MemoryModel(retention).intervalDays(MemoryModel::defaultWeights[2]), interval);
    }

    void sameDay() {
        const MemoryModel model;
        const MemoryState good = model.first(Grade::Good);
        // S·e^(w17·(G − 3 + w18))·S^(−w19): below 1 for Good at this stability, so it stays.
        QVERIFY(near(model.next(good, 0, Grade::Good).stability, 2.3065));
        QVERIFY(near(model.next(good, 0, Grade::Again).stability, 0.7751));
        QVERIFY(near(model.next(good, 0, Grade::Again).difficulty, 7.3945));
    }

    // Published reference values, from the tests of py-fsrs (open-spaced-repetition/py-fsrs,
    // tests/test_basic.py, the version whose tests hold 21 weights): test_memo_state's stability and
    // difficulty to four places, and test_custom_scheduler_args' interval after each of 13 grades, each given
    // on the day the previous interval ended. Those tests ran with the library's first FSRS-6 defaults, given
    // here; our formulas with them must give the published figures. test_review_card's intervals are those
    // of today's defaults, our own: [0, 2, 11, 46, 163, 498, 0, 0, 2, 4, 7, 12, 21]. The library's learning
    // steps (minutes: 0 days there) are grades on the same day here, and their intervals are not checked
    // (-1).
    void publishedReference_data() {
        QTest::addColumn<QList<int>>("days");
        QTest::addColumn<QList<Grade>>("grades");
        QTest::addColumn<QList<int>>("intervals");
        QTest::addColumn<double>("stability");
        QTest::addColumn<double>("difficulty");
        QTest::addColumn<bool>("todaysDefaults");
        const Grade again = Grade::Again, good = Grade::Good;
        QTest::newRow("test_custom_scheduler_args")
            << QList{0, 0, 4, 14, 45, 135, 372, 0, 0, 2, 5, 10, 20}
            << QList{good, good, good, good, good, good, again, again, good, good, good, good, good}
            << QList{-1, 4, 14, 45, 135, 372, -1, -1, 2, 5, 10, 20, 40} << -1.0 << -1.0 << false;
        QTest::newRow("test_memo_state")
            << QList{0, 0, 1, 3, 8, 21, 0} << QList{again, good, good, good, good, good, good}
            << QList{-1, -1, -1, -1, -1, -1, -1} << 49.4472 << 6.8271 << false;
        QTest::newRow("test_review_card, today's defaults")
            << QList{0, 0, 2, 11, 46, 163, 498, 0, 0, 2, 4, 7, 12}
            << QList{good, good, good, good, good, good, again, again, good, good, good, good, good}
            << QList{-1, 2, 11, 46, 163, 498, -1, -1, 2, 4, 7, 12, 21} << -1.0 << -1.0 << true;
    }
    void publishedReference() {
        QFETCH(QList<int>, days);
        QFETCH(QList<Grade>, grades);
        QFETCH(QList<int>, intervals);
        QFETCH(double, stability);
        QFETCH(double, difficulty);
        QFETCH(bool, todaysDefaults);
        constexpr MemoryModel::Weights firstFsrs6Defaults{
            0.2172, 1.1771, 3.2602, 16.1507, 7.0114, 0.57,   2.0966, 0.0069, 1.5261, 0.112, 1.0178,
            1.849,  0.1133, 0.3127, 2.2934,  0.2191, 3.0004, 0.7536, 0.3332, 0.1437, 0.2};
        const MemoryModel model = todaysDefaults ? MemoryModel() : MemoryModel(0.9, firstFsrs6Defaults);
        MemoryState state;
        for (qsizetype step = 0; step < grades.size(); ++step) {
            state = step == 0 ? model.first(grades[step]) : model.next(state, days[step], grades[step]);
            if (intervals[step] >= 0)
                QVERIFY2(model.intervalDays(state.stability) == intervals[step],
                         qPrintable(QStringLiteral("step %1: %2 days")
                                        .arg(step)
                                        .arg(model.intervalDays(state.stability))));
        }
        if (stability >= 0) {
            QVERIFY2(std::abs(state.stability - stability) < 5e-5,
                     qPrintable(QString::number(state.stability, 'f', 6)));
            QVERIFY2(std::abs(state.difficulty - difficulty) < 5e-5,
                     qPrintable(QString::number(state.difficulty, 'f', 6)));
        }
    }

    void longIntervalsAreBounded() {
        const MemoryModel model;
        QCOMPARE(model.intervalDays(1e9), MemoryModel::longestInterval);
        MemoryState state = model.first(Grade::Easy);
        for (int step = 0; step < 40; ++step)
            state = model.next(state, model.intervalDays(state.stability), Grade::Easy);
        QVERIFY(state.stability <= MemoryModel::longestInterval);
        QVERIFY(state.difficulty >= 1.0 && state.difficulty <= 10.0);
    }
};

QTEST_GUILESS_MAIN(TestMemoryModel)
#include "test_memory_model.moc"
