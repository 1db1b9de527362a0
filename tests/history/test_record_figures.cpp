#include "content/sqlite_library.h"
#include "history/record_figures.h"
#include "history/record_reading.h"
#include "history_fixture.h"

#include <QFile>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <ctime>
#include <numeric>
#include <optional>

namespace {

const std::atomic_bool goOn{false};

RecordFigures figuresOf(const QString& file) {
    return readRecordFigures(file, goOn);
}

QString writeHistory(const QTemporaryDir& dir, const QList<PracticeRecord>& runs) {
    const QString file = dir.filePath(QStringLiteral("history.sqlite"));
    HistoryStore store(file);
    for (const PracticeRecord& run : runs)
        if (!store.append(run))
            return {};
    return file;
}

// Runs of every kind over a few days, some crossing midnight, some in the same quarter hour, with fractions
// of seconds, one ending before it began, typing runs without a speed sample, dictations left before their
// end, two series, words differing only in case, and a run stored last that began before all others.
QList<PracticeRecord> variedRuns() {
    const std::array kinds{PracticeKind::Typing, PracticeKind::Dictation, PracticeKind::FollowReading};
    const QDateTime start(QDate(2026, 3, 1), QTime(21, 50, 0, 250), QTimeZone::utc());
    QList<PracticeRecord> runs;
    for (int n = 1; n <= 30; ++n) {
        PracticeRecord run = sampleRun(n, kinds.at(std::size_t(n % 3)));
        run.seriesCode = n % 5 == 0 ? QStringLiteral("1003") : QStringLiteral("4002");
        run.lesson = 1 + n % 8;
        run.started = start.addMSecs(qint64(n) * 4 * 3600 * 1000 / 3 + n * 137);
        run.ended = run.started.addMSecs(n == 7 ? -5000 : 1000 * 61 * n + 499 * (n % 3));
        run.finished = n % 4 != 0;
        if (n % 6 == 0)
            run.speedSamples.clear();
        run.wordMisses << WordMiss{n % 2 ? QStringLiteral("The") : QStringLiteral("the"),
                                   QStringLiteral("Sentence %1 of the day.").arg(n)}
                       << WordMiss{n % 3 ? QStringLiteral("café") : QStringLiteral("CAFÉ"),
                                   QStringLiteral("A café %1.").arg(n)};
        runs << run;
    }
    PracticeRecord early = sampleRun(40, PracticeKind::Dictation);
    early.started = start.addDays(-3);
    early.ended = early.started.addSecs(300);
    early.finished = true;
    early.wordMisses = {{QStringLiteral("THE"), QStringLiteral("Stored last, begun first.")}};
    runs << early;
    return runs;
}

// Typing and dictation over three weeks: a day in five of many runs, the others of one or two of each kind,
// so that the typing chart's stretches begin inside days and some days lie within one; begun around the
// midnights of UTC, Shanghai and New York and some running past them; most finished dictations of one
// lesson, enough for stretches of its own.
QList<PracticeRecord> longRecord() {
    const QDateTime start(QDate(2026, 2, 20), QTime(0, 0), QTimeZone::utc());
    const std::array midnights{0, 16, 4, 5};
    QList<PracticeRecord> runs;
    for (int day = 0; day < 21; ++day) {
        for (int n = 0; n < (day % 5 == 0 ? 220 : 2 + 2 * (day % 2)); ++n) {
            const int number = int(runs.size()) + 1;
            PracticeRecord run = sampleRun(number, n % 2 ? PracticeKind::Dictation : PracticeKind::Typing);
            run.keyCounts.resize(4);
            run.wordMisses.resize(number % 3);
            run.lesson = number % 13 == 0 ? 2 : 1;
            run.seriesCode = number % 17 == 0 ? QStringLiteral("1003") : QStringLiteral("4002");
            run.started = start.addDays(day).addSecs(midnights.at(std::size_t(n % 4)) * 3600 +
                                                     (n % 8 - 4) * 421 + n * 3);
            run.ended = run.started.addSecs(n % 5 == 0 ? 1700 : 95 + number % 60);
            run.bestSpeed = 60 + number * 37 % 200;
            run.finished = number % 8 != 0;
            run.score = number * 13 % 100;
            if (number % 9 == 0)
                run.speedSamples.clear();
            runs << run;
        }
    }
    return runs;
}

// A run's score as charted: a finished dictation's, or the mean of a follow-reading run's repetitions that
// were heard at all; none otherwise.
std::optional<double> chartedScore(const PracticeRecord& run) {
    if (run.screen == PracticeKind::Dictation && run.finished)
        return run.score;
    QMap<QString, int> bestOfSentence;
    for (const SpokenRepetition& repetition : run.spoken)
        bestOfSentence[repetition.sentence] =
            std::max(bestOfSentence.value(repetition.sentence), repetition.score.value_or(0));
    if (run.screen != PracticeKind::FollowReading || bestOfSentence.isEmpty())
        return std::nullopt;
    return std::accumulate(bestOfSentence.cbegin(), bestOfSentence.cend(), 0.0) /
           double(bestOfSentence.size());
}

// The lessons of one kind scored last, newest first, each with its scores in time order.
struct OldScores {
    QList<std::pair<QString, int>> lessons;
    QList<QList<std::pair<QDateTime, double>>> scores;
    bool severalSeries = false;
};

// A lesson of more runs than the chart has points is charted in stretches of the chart's time, from the
// first scored run of its kind to the last: each point the mean start and mean score of a stretch's runs.
QList<std::pair<QDateTime, double>> inTimeStretches(const QList<std::pair<QDateTime, double>>& points,
                                                    qint64 first, qint64 last) {
    if (points.size() <= chartPointLimit)
        return points;
    QMap<qint64, std::tuple<qint64, double, int>> stretches;
    for (const auto& [started, score] : points) {
        const qint64 ms = started.toMSecsSinceEpoch();
        auto& [startSum, scoreSum, runs] = stretches[(ms - first) * chartPointLimit / (last - first + 1)];
        startSum += ms;
        scoreSum += score;
        ++runs;
    }
    QList<std::pair<QDateTime, double>> charted;
    for (const auto& [startSum, scoreSum, runs] : stretches)
        charted << std::pair{
            QDateTime::fromMSecsSinceEpoch(std::llround(double(startSum) / runs), QTimeZone::utc()),
            scoreSum / runs};
    return charted;
}

// More typing runs than the chart has points are charted in stretches of runs, as even as whole runs allow.
QList<TypingPoint> inRunStretches(const QList<TypingPoint>& runs) {
    QMap<qsizetype, QList<TypingPoint>> stretches;
    for (qsizetype run = 0; run < runs.size(); ++run)
        stretches[run * chartPointLimit / runs.size()] << runs[run];
    QList<TypingPoint> charted;
    for (const QList<TypingPoint>& stretch : stretches) {
        TypingPoint sum;
        for (const TypingPoint& point : stretch) {
            sum.speed += point.speed;
            sum.accuracy += point.accuracy;
        }
        charted << TypingPoint{sum.speed / double(stretch.size()), sum.accuracy / double(stretch.size())};
    }
    return charted;
}

OldScores scoresOf(const QList<PracticeRecord>& runsInTimeOrder, PracticeKind screen) {
    QList<PracticeRecord> scored;
    for (const PracticeRecord& run : runsInTimeOrder)
        if (run.screen == screen && chartedScore(run))
            scored << run;
    OldScores old;
    for (auto run = scored.crbegin(); run != scored.crend() && old.lessons.size() < 6; ++run)
        if (!old.lessons.contains(std::pair{run->seriesCode, run->lesson}))
            old.lessons << std::pair{run->seriesCode, run->lesson};
    for (const auto& lesson : old.lessons) {
        QList<std::pair<QDateTime, double>> points;
        for (const PracticeRecord& run : scored)
            if (std::pair{run.seriesCode, run.lesson} == lesson)
                points << std::pair{run.started, *chartedScore(run)};
        old.scores << inTimeStretches(points, scored.first().started.toMSecsSinceEpoch(),
                                      scored.last().started.toMSecsSinceEpoch());
    }
    QSet<QString> series;
    for (const PracticeRecord& run : scored)
        series << run.seriesCode;
    old.severalSeries = series.size() > 1;
    return old;
}

// Most often first (ties by word), words differing only in case counted as one with their last spelling.
QList<MissedWord> sortedWords(const QHash<QString, MissedWord>& byWord) {
    QList<MissedWord> words = byWord.values();
    std::sort(words.begin(), words.end(), [](const MissedWord& a, const MissedWord& b) {
        return a.count != b.count ? a.count > b.count : a.word < b.word;
    });
    return words;
}

// The figures as the record computed them from every run read whole, before it kept them in tables, its
// charts in stretches as they are drawn.
struct OldFigures {
    explicit OldFigures(QList<PracticeRecord> runs) {
        std::stable_sort(runs.begin(), runs.end(), [](const PracticeRecord& a, const PracticeRecord& b) {
            return a.started < b.started;
        });
        QMap<QDate, qint64> seconds;
        QHash<QString, MissedWord> byWord, bySpokenWord;
        for (const PracticeRecord& run : runs) {
            seconds[run.started.toLocalTime().date()] += std::max<qint64>(0, run.started.secsTo(run.ended));
            for (const KeyCount& count : run.keyCounts) {
                KeyErrorRate& rate = keys[count.expected];
                rate.expected += count.count;
                rate.wrong += count.typed != count.expected ? count.count : 0;
            }
            for (const WordMiss& miss : run.wordMisses) {
                MissedWord& word = byWord[miss.word.toLower()];
                word = {miss.word, word.count + 1, miss.sentence};
            }
            for (const SpokenRepetition& repetition : run.spoken)
                for (const QString& missed : repetition.missed) {
                    MissedWord& word = bySpokenWord[missed.toLower()];
                    word = {missed, word.count + 1, repetition.sentence};
                }
            const int pressed = run.correctKeys + run.wrongKeys;
            if (run.screen == PracticeKind::Typing && !run.speedSamples.isEmpty())
                typing << TypingPoint{double(run.bestSpeed),
                                      pressed == 0 ? 0.0 : double(100 * run.correctKeys / pressed)};
        }
        for (auto day = seconds.cbegin(); day != seconds.cend(); ++day)
            minutes.insert(day.key(), int((day.value() + 30) / 60));
        typing = inRunStretches(typing);
        words = sortedWords(byWord);
        spokenWords = sortedWords(bySpokenWord);
        dictation = scoresOf(runs, PracticeKind::Dictation);
        followReading = scoresOf(runs, PracticeKind::FollowReading);
        runCount = int(runs.size());
    }

    QMap<QDate, int> minutes;
    int runCount = 0;
    QMap<QString, KeyErrorRate> keys;
    QList<MissedWord> words;
    QList<MissedWord> spokenWords;
    QList<TypingPoint> typing;
    OldScores dictation;
    OldScores followReading;
};

void compareScores(const ScoresByLesson& scores, const OldScores& old) {
    QCOMPARE(scores.lessons.size(), old.lessons.size());
    for (qsizetype i = 0; i < old.lessons.size(); ++i) {
        const LessonScores& lesson = scores.lessons[i];
        QCOMPARE(std::pair(lesson.seriesCode, lesson.lesson), old.lessons[i]);
        QCOMPARE(lesson.points.size(), old.scores[i].size());
        for (qsizetype point = 0; point < lesson.points.size(); ++point)
            QCOMPARE(std::pair(lesson.points[point].started, lesson.points[point].score),
                     old.scores[i][point]);
    }
    QCOMPARE(scores.severalSeries, old.severalSeries);
}

void compareWithOldFigures(const RecordFigures& figures, const QList<PracticeRecord>& runs) {
    const OldFigures old(runs);
    QCOMPARE(figures.minutesPerDay, old.minutes);
    QCOMPARE(figures.runs, old.runCount);
    QCOMPARE(figures.keyErrorRates.keys(), old.keys.keys());
    for (const QString& key : old.keys.keys()) {
        QCOMPARE(figures.keyErrorRates.value(key).expected, old.keys.value(key).expected);
        QCOMPARE(figures.keyErrorRates.value(key).wrong, old.keys.value(key).wrong);
    }
    QCOMPARE(figures.missedWords, old.words);
    QCOMPARE(figures.spokenMissedWords, old.spokenWords);
    QCOMPARE(figures.typing.points.size(), old.typing.size());
    for (qsizetype i = 0; i < old.typing.size(); ++i) {
        QCOMPARE(figures.typing.points[i].speed, old.typing[i].speed);
        QCOMPARE(figures.typing.points[i].accuracy, old.typing[i].accuracy);
    }
    compareScores(figures.dictation, old.dictation);
    QVERIFY(figures.dictation.severalSeries);
    compareScores(figures.followReading, old.followReading);
}

} // namespace

class TestRecordFigures : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Kept as each run is added, the figures are those that reading every run whole gave.
    void figuresKeptOnAppendMatchTheRunsReadWhole() {
        const QTemporaryDir dir;
        const QString file = writeHistory(dir, variedRuns());
        compareWithOldFigures(figuresOf(file), variedRuns());
        QCOMPARE(figuresOf(file).trouble, HistoryTrouble::None);
    }

    // A history from before the figures were kept is read as it is, then brought up to date when opened for
    // writing: both give the figures that reading every run whole gave, and more runs keep them so.
    void anOlderHistoryGivesTheSameFigures_data() {
        QTest::addColumn<int>("version");
        QTest::newRow("version 2, without figures") << 2;
        QTest::newRow("version 3, without repetitions") << 3;
    }
    void anOlderHistoryGivesTheSameFigures() {
        QFETCH(int, version);
        const QTemporaryDir dir;
        QList<PracticeRecord> runs = withoutSpoken(variedRuns());
        const QString file = writeHistory(dir, runs);
        QVERIFY(version == 2 ? makeVersionTwo(file) : executeSql(file, backToVersionThree));
        compareWithOldFigures(figuresOf(file), runs);
        QCOMPARE(figuresOf(file).trouble, HistoryTrouble::None);
        QCOMPARE(storedVersion(file), version);

        QVERIFY(HistoryStore(file).isOpen());
        QCOMPARE(storedVersion(file), HistoryStore::schemaVersion);
        compareWithOldFigures(figuresOf(file), runs);
        runs << sampleRun(50) << sampleRun(51, PracticeKind::Dictation)
             << sampleRun(52, PracticeKind::FollowReading);
        for (qsizetype added = runs.size() - 3; added < runs.size(); ++added)
            QVERIFY(appendToHistory(file, runs[added]));
        compareWithOldFigures(figuresOf(file), runs);
        QCOMPARE(figuresOf(file).followReading.lessons.size(), 1);
    }

    // The record reads blocks a day long where it can: kept as each run is added, computed for a file from
    // before they were kept that is only read, or made by the upgrade, they give the figures of the runs read
    // whole, their charts' stretches beginning inside days and the learner's days ending inside the UTC
    // ones; and the review items due per day are those counted from the items.
    void longRecordsReadByDayGiveTheFiguresOfTheirRuns_data() {
        QTest::addColumn<QString>("blocks");
        QTest::newRow("kept on append") << "kept";
        QTest::newRow("computed for an older file only read") << "computed";
        QTest::newRow("made by the upgrade") << "upgraded";
    }
    void longRecordsReadByDayGiveTheFiguresOfTheirRuns() {
        QFETCH(QString, blocks);
        const QList<PracticeRecord> runs = withOlderOutcomes(longRecord());
        // Written once, a run a transaction as the program writes them, and copied for each case.
        static const QTemporaryDir written;
        static const QString original = writeHistory(written, runs);
        const QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("history.sqlite"));
        QVERIFY(QFile::copy(original, file));
        const RecordFigures kept = figuresOf(file);
        if (blocks != QStringLiteral("kept"))
            QVERIFY(executeSql(file, backToVersionSix));
        if (blocks == QStringLiteral("upgraded")) {
            QVERIFY(HistoryStore(file).isOpen());
            QCOMPARE(queryNumber(file, "SELECT count(*) FROM review_due_days"),
                     queryNumber(file, "SELECT count(DISTINCT day) FROM review_due_days"));
        }
        QCOMPARE(storedVersion(file), blocks == QStringLiteral("computed") ? 6 : HistoryStore::schemaVersion);
        const RecordFigures figures = figuresOf(file);
        QCOMPARE(figures.trouble, HistoryTrouble::None);
        compareWithOldFigures(figures, runs);
        QCOMPARE(figures.typing.points.size(), chartPointLimit);
        QVERIFY(std::count_if(runs.cbegin(), runs.cend(), [](const PracticeRecord& run) {
                    return run.screen == PracticeKind::Dictation && run.finished && run.lesson == 1 &&
                           run.seriesCode == QStringLiteral("4002");
                }) > chartPointLimit);
        QVERIFY(kept.review.inReview > 0);
        QCOMPARE(figures.review.itemsDueByDay, kept.review.itemsDueByDay);
        QCOMPARE(figures.review.inReview, kept.review.inReview);
        QCOMPARE(figures.review.learned, kept.review.learned);
        QCOMPARE(figures.review.inReview,
                 queryNumber(file, "SELECT count(*) FROM review_items WHERE in_review"));
    }

    // A follow-reading run is charted at the mean of its sentences, each scored by its best repetition: a
    // sentence the recogniser caught nothing of counts 0, so a run mostly not heard is charted low. Beside it
    // stand the sentences heard of those listened to.
    void aFollowReadingRunScoresEachSentenceByItsBest_data() {
        QTest::addColumn<QList<int>>("sentences");
        QTest::addColumn<QList<std::optional<int>>>("scores");
        QTest::addColumn<std::optional<double>>("charted");
        QTest::addColumn<int>("heard");
        QTest::addColumn<int>("practised");
        const std::optional<int> none;
        QTest::newRow("one") << QList<int>{1} << QList<std::optional<int>>{87} << std::optional(87.0) << 1
                             << 1;
        QTest::newRow("a sentence's best repetition")
            << QList<int>{1, 1, 1} << QList<std::optional<int>>{80, 95, 90} << std::optional(95.0) << 1 << 1;
        QTest::newRow("heard on the second try")
            << QList<int>{1, 1, 2} << QList<std::optional<int>>{none, 60, 100} << std::optional(80.0) << 2
            << 2;
        QTest::newRow("a sentence not heard counts 0")
            << QList<int>{1, 2, 3} << QList<std::optional<int>>{80, none, 90} << std::optional(170.0 / 3) << 2
            << 3;
        QTest::newRow("six of eight not heard")
            << QList<int>{1, 2, 3, 4, 5, 6, 7, 8}
            << QList<std::optional<int>>{100, 100, none, none, none, none, none, none} << std::optional(25.0)
            << 2 << 8;
        QTest::newRow("nothing ever caught")
            << QList<int>{1, 2} << QList<std::optional<int>>{none, none} << std::optional(0.0) << 0 << 2;
        QTest::newRow("no repetition")
            << QList<int>{} << QList<std::optional<int>>{} << std::optional<double>() << 0 << 0;
    }
    void aFollowReadingRunScoresEachSentenceByItsBest() {
        QFETCH(QList<int>, sentences);
        QFETCH(QList<std::optional<int>>, scores);
        QFETCH(std::optional<double>, charted);
        QFETCH(int, heard);
        QFETCH(int, practised);
        PracticeRecord run = sampleRun(1, PracticeKind::FollowReading);
        run.spoken.clear();
        for (qsizetype i = 0; i < scores.size(); ++i)
            run.spoken << SpokenRepetition{QStringLiteral("Sentence %1.").arg(sentences[i]), scores[i], {}};
        PracticeRecord typing = sampleRun(2);
        typing.spoken = {{QStringLiteral("Not follow-reading."), 10, {}}};
        const QTemporaryDir dir;
        const ScoresByLesson scored = figuresOf(writeHistory(dir, {run, typing})).followReading;
        QCOMPARE(scored.lessons.size(), charted ? 1 : 0);
        if (!charted)
            return;
        QCOMPARE(scored.lessons[0].lesson, 1);
        QCOMPARE(scored.lessons[0].points.size(), 1);
        QCOMPARE(scored.lessons[0].points[0].started, run.started);
        QCOMPARE(scored.lessons[0].points[0].score, *charted);
        QCOMPARE(scored.lessons[0].heard, heard);
        QCOMPARE(scored.lessons[0].practised, practised);
    }

    // Near-misses are counted by kind, most often first, each with the word it was last heard in.
    void nearMissesAreCountedByKind() {
        QList<PracticeRecord> runs{sampleRun(1, PracticeKind::FollowReading),
                                   sampleRun(2, PracticeKind::FollowReading)};
        runs[0].spoken = {{"Think of this.", 100, {}, {{"Think", "θ→s"}, {"this", "ð→d"}}},
                          {"Very well.", 50, {"well"}, {{"Very", "v→w"}}}};
        runs[1].spoken = {{"I think so.", 100, {}, {{"think", "θ→s"}}}};
        const QTemporaryDir dir;
        QCOMPARE(figuresOf(writeHistory(dir, runs)).nearMissKinds,
                 (QList<NearMissKind>{{"θ→s", 2, "think"}, {"v→w", 1, "Very"}, {"ð→d", 1, "this"}}));
    }

    // A history from before the near-misses were kept has none; bringing it up to date counts the sentences
    // its runs heard, the latest run of a lesson shown.
    void anOlderHistoryCountsItsSentencesHeard() {
        QList<PracticeRecord> runs{sampleRun(1, PracticeKind::FollowReading),
                                   sampleRun(1, PracticeKind::FollowReading)};
        runs[1].started = runs[0].started.addDays(1);
        runs[1].spoken = {
            {"One.", 90, {}}, {"Two.", std::nullopt, {"Two"}}, {"Three.", std::nullopt, {"Three"}}};
        const QTemporaryDir dir;
        const QString file = writeHistory(dir, withoutNearMisses(runs));
        QVERIFY(executeSql(file, backToVersionFive));
        QVERIFY(HistoryStore(file).isOpen());
        QCOMPARE(storedVersion(file), HistoryStore::schemaVersion);
        const RecordFigures figures = figuresOf(file);
        QCOMPARE(figures.followReading.lessons.size(), 1);
        QCOMPARE(figures.followReading.lessons[0].heard, 1);
        QCOMPARE(figures.followReading.lessons[0].practised, 3);
        QVERIFY(figures.nearMissKinds.isEmpty());
    }

    // The words follow-reading did not hear are counted apart from those dictation missed.
    void spokenMissedWordsAreKeptApart() {
        QList<PracticeRecord> runs{sampleRun(1, PracticeKind::Dictation),
                                   sampleRun(2, PracticeKind::FollowReading),
                                   sampleRun(3, PracticeKind::FollowReading)};
        runs[0].wordMisses = {{"know", "I know."}, {"the", "The cat."}};
        runs[1].wordMisses.clear();
        runs[1].spoken = {{"The cat.", 50, {"The"}}, {"The cat.", std::nullopt, {"The", "cat"}}};
        runs[2].wordMisses.clear();
        runs[2].spoken = {{"Open the door.", 67, {"the"}}};
        const QTemporaryDir dir;
        const RecordFigures figures = figuresOf(writeHistory(dir, runs));
        QCOMPARE(figures.missedWords, (QList<MissedWord>{{"know", 1, "I know."}, {"the", 1, "The cat."}}));
        QCOMPARE(figures.spokenMissedWords,
                 (QList<MissedWord>{{"the", 3, "Open the door."}, {"cat", 1, "The cat."}}));
    }

    // The rate divides wrong presses where a key was expected by how often it was expected, over all runs:
    // a common key with many errors can have a lower rate than a rare one.
    void errorRatePerKey_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("expected");
        QTest::addColumn<int>("wrong");
        QTest::addColumn<double>("rate");
        // clang-format off
        QTest::newRow("common, many errors")  << "e" << 100 << 10 << 0.10;
        QTest::newRow("rare, few errors")     << "q" << 4   << 2  << 0.50;
        QTest::newRow("never wrong")          << "a" << 30  << 0  << 0.0;
        QTest::newRow("a sign")               << "'" << 5   << 1  << 0.2;
        QTest::newRow("only typed, never expected") << "x" << 0 << 0 << 0.0;
        // clang-format on
    }
    void errorRatePerKey() {
        QFETCH(QString, key);
        QFETCH(int, expected);
        QFETCH(int, wrong);
        QFETCH(double, rate);
        QList<PracticeRecord> runs{sampleRun(1), sampleRun(2), sampleRun(3)};
        runs[0].keyCounts = {{"e", "e", 50}, {"e", "r", 6}, {"q", "q", 1}, {"q", "a", 1}, {"a", "a", 30}};
        runs[1].keyCounts = {{"e", "e", 40}, {"e", "w", 4}, {"q", "q", 1}, {"q", "w", 1}};
        runs[2].keyCounts = {{"'", "'", 4}, {"'", ";", 1}};
        const QTemporaryDir dir;
        const QMap<QString, KeyErrorRate> rates = figuresOf(writeHistory(dir, runs)).keyErrorRates;
        QCOMPARE(rates.value(key).expected, expected);
        QCOMPARE(rates.value(key).wrong, wrong);
        QCOMPARE(rates.value(key).rate(), rate);
    }

    void minutesAddUpPerDay() {
        const QDateTime morning(QDate(2026, 5, 2), QTime(8, 0));
        QList<PracticeRecord> runs{sampleRun(1), sampleRun(2), sampleRun(3)};
        runs[0].started = morning;
        runs[0].ended = morning.addSecs(10 * 60 + 20);
        runs[1].started = morning.addSecs(3600);
        runs[1].ended = morning.addSecs(3600 + 5 * 60 + 20);
        runs[2].started = morning.addDays(2);
        runs[2].ended = morning.addDays(2).addSecs(29);
        const QTemporaryDir dir;
        const RecordFigures figures = figuresOf(writeHistory(dir, runs));
        QCOMPARE(figures.minutesPerDay.value(QDate(2026, 5, 2)), 16);
        QCOMPARE(figures.minutesPerDay.value(QDate(2026, 5, 4)), 0);
        QVERIFY(figures.minutesPerDay.contains(QDate(2026, 5, 4)));
        QVERIFY(!figures.minutesPerDay.contains(QDate(2026, 5, 3)));
        QCOMPARE(figures.runs, 3);
    }

    // Runs every half hour through the two days around each clock change of a year: each counts on the day
    // the learner's clock showed at its start. Within the UTC day of a change New York's clock changes after
    // its midnight, London's before; Sydney's summer is the northern winter.
    void daysFollowTheLocalClockAcrossItsChanges_data() {
        QTest::addColumn<QByteArray>("zone");
        QTest::newRow("the zone the test runs in") << qgetenv("TZ");
        QTest::newRow("America/New_York") << QByteArray("America/New_York");
        QTest::newRow("Europe/London") << QByteArray("Europe/London");
        QTest::newRow("Australia/Sydney") << QByteArray("Australia/Sydney");
    }
    void daysFollowTheLocalClockAcrossItsChanges() {
        QFETCH(QByteArray, zone);
        const QByteArray formerZone = qgetenv("TZ");
        const auto setZone = [](const QByteArray& name) {
            if (name.isEmpty())
                qunsetenv("TZ");
            else
                qputenv("TZ", name);
            tzset();
        };
        setZone(zone);
        QList<PracticeRecord> runs;
        for (const QDate day : {QDate(2026, 3, 7), QDate(2026, 3, 28), QDate(2026, 4, 4), QDate(2026, 10, 3),
                                QDate(2026, 10, 24), QDate(2026, 10, 31)}) {
            const QDateTime from(day, QTime(0, 0), QTimeZone::utc());
            for (int minute = 0; minute < 2 * 24 * 60; minute += 30) {
                PracticeRecord run = sampleRun(int(runs.size()) + 1);
                run.started = from.addSecs(minute * 60);
                run.ended = run.started.addSecs(7 * 60);
                runs << run;
            }
        }
        const QTemporaryDir dir;
        const RecordFigures figures = figuresOf(writeHistory(dir, runs));
        const QMap<QDate, int> expected = OldFigures(runs).minutes;
        setZone(formerZone);
        QCOMPARE(figures.minutesPerDay, expected);
    }

    void missedWordsMostOftenFirst() {
        QList<PracticeRecord> runs{sampleRun(1, PracticeKind::Dictation),
                                   sampleRun(2, PracticeKind::Dictation)};
        runs[0].wordMisses = {{"know", "I know."}, {"The", "The cat."}, {"cat", "The cat."}};
        runs[1].wordMisses = {{"the", "Open the door."}, {"know", "You know it."}, {"know", "We know."}};
        const QList<MissedWord> expected{
            {"know", 3, "We know."}, {"the", 2, "Open the door."}, {"cat", 1, "The cat."}};
        const QTemporaryDir dir;
        QCOMPARE(figuresOf(writeHistory(dir, runs)).missedWords, expected);
    }

    // A dictation left before the lesson's end scored nothing: charting its 0 would tell a false story.
    void onlyFinishedDictationsHaveAScore() {
        QList<PracticeRecord> runs{sampleRun(1, PracticeKind::Dictation),
                                   sampleRun(2, PracticeKind::Dictation), sampleRun(3, PracticeKind::Typing),
                                   sampleRun(4, PracticeKind::Dictation)};
        for (PracticeRecord& run : runs)
            run.lesson = 5;
        runs[0].finished = true;
        runs[0].score = 80;
        runs[1].finished = false;
        runs[2].finished = true;
        runs[3].finished = true;
        runs[3].score = 90;
        const QTemporaryDir dir;
        const ScoresByLesson scores = figuresOf(writeHistory(dir, runs)).dictation;
        QCOMPARE(scores.lessons.size(), 1);
        QCOMPARE(scores.lessons[0].points.size(), 2);
        QCOMPARE(scores.lessons[0].points[0].score, 80.0);
        QCOMPARE(scores.lessons[0].points[1].score, 90.0);
        QCOMPARE(scores.first, runs[0].started);
        QCOMPARE(scores.last, runs[3].started);
    }

    // A typing run left after two quick sentences ended before its first speed sample: it has no speed.
    void onlyTypingRunsWithASpeedSampleAreCharted() {
        QList<PracticeRecord> runs{sampleRun(1), sampleRun(2), sampleRun(3, PracticeKind::Dictation),
                                   sampleRun(4)};
        runs[0].correctKeys = 197;
        runs[0].wrongKeys = 3;
        runs[1].speedSamples.clear();
        runs[3].correctKeys = 0;
        runs[3].wrongKeys = 0;
        const QTemporaryDir dir;
        const TypingSpeeds speeds = figuresOf(writeHistory(dir, runs)).typing;
        QCOMPARE(speeds.points.size(), 2);
        QCOMPARE(speeds.points[0].speed, double(runs[0].bestSpeed));
        QCOMPARE(speeds.points[0].accuracy, 98.0);
        QCOMPARE(speeds.points[1].accuracy, 0.0);
        QCOMPARE(speeds.first, runs[0].started);
        QCOMPARE(speeds.last, runs[3].started);
    }

    // A line holds at most a point a pixel: more runs are charted in stretches, each point their mean.
    void aLongRecordIsChartedInStretches() {
        QList<PracticeRecord> runs;
        for (int i = 0; i <= 2 * chartPointLimit; ++i) {
            PracticeRecord typing = sampleRun(1);
            typing.keyCounts.clear();
            typing.wordMisses.clear();
            typing.started = typing.started.addSecs(60 * i);
            typing.bestSpeed = i;
            PracticeRecord dictation = typing;
            dictation.screen = PracticeKind::Dictation;
            dictation.started = typing.started.addSecs(30);
            dictation.finished = true;
            dictation.score = i < chartPointLimit ? 40 : 90;
            runs << typing << dictation;
        }
        const QTemporaryDir dir;
        const RecordFigures figures = figuresOf(writeHistory(dir, runs));
        QCOMPARE(figures.typing.points.size(), chartPointLimit);
        QCOMPARE(figures.typing.points.first().speed, 1.0);
        QCOMPARE(figures.typing.points.last().speed, 599.5);
        QCOMPARE(figures.typing.last, runs[runs.size() - 2].started);
        const QList<ScorePoint>& scores = figures.dictation.lessons.value(0).points;
        QVERIFY2(scores.size() > chartPointLimit / 2 && scores.size() <= chartPointLimit,
                 qPrintable(QString::number(scores.size())));
        QCOMPARE(scores.first().score, 40.0);
        QCOMPARE(scores.last().score, 90.0);
        QVERIFY(std::is_sorted(scores.cbegin(), scores.cend(), [](const ScorePoint& a, const ScorePoint& b) {
            return a.started < b.started;
        }));
    }

    // A record cut short says so, with what could be read.
    void aDamagedRecordSaysSo() {
        QList<PracticeRecord> runs;
        for (int number = 1; number <= 300; ++number)
            runs << sampleRun(number);
        const QTemporaryDir dir;
        const QString file = writeHistory(dir, runs);
        QFile store(file);
        QVERIFY(store.resize(store.size() * 6 / 10));
        QCOMPARE(figuresOf(file).trouble, HistoryTrouble::Damaged);
    }

    void aMissingRecordIsNotMade() {
        const QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("history.sqlite"));
        const RecordFigures figures = figuresOf(file);
        QCOMPARE(figures.runs, 0);
        QCOMPARE(figures.trouble, HistoryTrouble::None);
        QVERIFY(!QFile::exists(file));
    }

    // The reading runs on a thread of its own and tells its figures in the thread that made it.
    void aReadingTellsItsFiguresInItsOwnThread() {
        const QTemporaryDir dir;
        const QString file = writeHistory(dir, variedRuns());
        RecordReading reading(file);
        std::optional<RecordFigures> told;
        QThread* toldIn = nullptr;
        connect(&reading, &RecordReading::read, this, [&](const RecordFigures& figures) {
            told = figures;
            toldIn = QThread::currentThread();
        });
        QTRY_VERIFY(told.has_value());
        QCOMPARE(toldIn, thread());
        compareWithOldFigures(*told, variedRuns());
    }

    // Ended while it reads, a reading stops, is waited for and tells nothing.
    void aReadingEndedWhileItReadsTellsNothing() {
        const QTemporaryDir dir;
        const QString file = writeHistory(dir, variedRuns());
        QSemaphore entered, proceed;
        bool told = false;
        {
            RecordReading reading(file, nullptr, [&](const char* step) {
                QCOMPARE(QByteArray(step), QByteArray("reading"));
                entered.release();
                proceed.acquire();
            });
            connect(&reading, &RecordReading::read, this, [&] { told = true; });
            entered.acquire();
            reading.cancel();
            proceed.release();
        }
        QCoreApplication::processEvents();
        QVERIFY(!told);
    }
};

QTEST_GUILESS_MAIN(TestRecordFigures)
#include "test_record_figures.moc"
