/*
 * Checks how practice turns into review: the grade rules for dictation and follow-reading, the
 * outcomes a run stores in the history file, and the review items derived from those outcomes.
 * Fixtures drive sessions on a fake clock and fake timers. The helpers then read the file back,
 * outcomes through readHistory and items straight from the review_items table, so each test
 * compares what was persisted. initTestCase fixes the time zone before any test, because an item's
 * last day is a local calendar day. Other tests cover an older file brought up to date, items
 * rebuilt from outcomes, the JSON export, and an item taken out and added again by hand.
 */
#include "../history/history_fixture.h"
#include "history/history_export.h"
#include "history/history_store.h"
#include "review/review_grades.h"
#include "review/review_item.h"
#include "review/review_tables.h"
#include "support/session_fixture.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>
#include <cstdlib>
#include <ctime>

// Declared so addColumn and QFETCH can carry these types in the data-driven grade tables.
Q_DECLARE_METATYPE(Grade)
Q_DECLARE_METATYPE(std::optional<int>)

namespace {

// A review item as its row holds it.
struct StoredItem {
    QString sentence;
    int position = 0;
    bool inReview = false;
    // Built from the stability and then the difficulty column, so it compares against MemoryModel
    // results directly.
    MemoryState memory;
    // A Julian day number, the same form day() below produces.
    qint64 lastDay = 0;
    // After the Again of one evening and the Hard of the next night it reads 2.
    int reviews = 0;
};

// Returns every row of one skill, whether in review or not, ordered by lesson then position, so
// two reads of the same items line up index by index.
QList<StoredItem> storedItems(const QString& file, const QString& skill) {
    // Opened read-only so that checking the file cannot change it.
    HistoryStore store(file, {}, HistoryStore::Access::ReadOnly);
    sqlite3_stmt* query = nullptr;
    sqlite().prepare_v2(store.connection(),
                        "SELECT sentence, position, in_review, stability, difficulty, last_day, reviews"
                        " FROM review_items WHERE skill = ? ORDER BY lesson, position",
                        -1, &query, nullptr);
    const QByteArray name = skill.toUtf8();
    // SQLITE_TRANSIENT has SQLite copy the text when it is bound.
    sqlite().bind_text(query, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
    QList<StoredItem> items;
    while (sqlite().step(query) == SQLITE_ROW)
        items << StoredItem{QString::fromUtf8(reinterpret_cast<const char*>(sqlite().column_text(query, 0))),
                            sqlite().column_int(query, 1),
                            sqlite().column_int(query, 2) != 0,
                            {sqlite().column_double(query, 3), sqlite().column_double(query, 4)},
                            sqlite().column_int64(query, 5),
                            sqlite().column_int(query, 6)};
    sqlite().finalize(query);
    return items;
}

// Flattens every run's outcomes in run order, so a second run's outcomes continue the indices: its
// first is at index 2 after a first run of two sentences.
QList<SentenceOutcome> storedOutcomes(const QString& file) {
    QList<SentenceOutcome> outcomes;
    for (const PracticeRecord& run : readHistory(file).runs)
        outcomes << run.outcomes;
    return outcomes;
}

QList<int> grades(const QList<SentenceOutcome>& outcomes) {
    QList<int> list;
    for (const SentenceOutcome& outcome : outcomes)
        list << outcome.grade;
    return list;
}

// Gives the Julian day of a calendar date, to compare with StoredItem::lastDay.
qint64 day(int year, int month, int dayOfMonth) {
    return QDate(year, month, dayOfMonth).toJulianDay();
}

// Follow-reading of one lesson of two sentences with one play and one repetition each: the first pause ends
// at 5.2 s, the second at 10.4 s.
struct Following : FollowReadingFixture {
    Following() : FollowReadingFixture(numberedLessons({2})) { test.players.microphoneAvailable = true; }
    // Moves the fake timers to an absolute instant in milliseconds before the microphone hears, so
    // calls must come in increasing time; an instant before now would give a negative advance.
    void hearAt(qint64 instant, qint16 value) {
        test.timers.advance(instant - test.timers.now());
        test.players.microphone()->hear(std::vector<qint16>(1600, value));
    }
    // The voice for each sentence comes before its pause ends at 5.2 s or 10.4 s, and the scorer
    // answers only once that pause end is reached; an empty optional answers as not heard.
    void drill(std::optional<int> first, std::optional<int> second) {
        FollowReadingSession& following = open();
        // One play and one repetition per sentence, which is what the pause ends above assume.
        following.readTimesEdited("1");
        following.followTimesEdited("1");
        following.start();
        hearAt(3000, 100);
        test.timers.advance(5200 - test.timers.now());
        test.players.scorer.answer(first);
        hearAt(8000, 200);
        test.timers.advance(10'400 - test.timers.now());
        test.players.scorer.answer(second);
    }
};

} // namespace

class TestReviewOutcomes : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Review days are the learner's calendar days: midnight in China, not in UTC.
    void initTestCase() {
        // tzset makes the C library take up the new TZ at once.
        qputenv("TZ", "Asia/Shanghai");
        tzset();
    }

    // Up to two replays cost nothing, a third turns Good into Hard, and a missed word gives Again
    // whatever the replays.
    void dictationGrades_data() {
        QTest::addColumn<bool>("missed");
        QTest::addColumn<int>("replays");
        QTest::addColumn<Grade>("grade");
        QTest::newRow("clean") << false << 0 << Grade::Good;
        QTest::newRow("the two free replays") << false << 2 << Grade::Good;
        QTest::newRow("a third replay") << false << 3 << Grade::Hard;
        QTest::newRow("a missed word") << true << 0 << Grade::Again;
        QTest::newRow("a missed word and replays") << true << 5 << Grade::Again;
    }
    void dictationGrades() {
        QFETCH(bool, missed);
        QFETCH(int, replays);
        QFETCH(Grade, grade);
        QCOMPARE(dictationGrade(missed, replays), grade);
    }

    // Bands on the best score: 90 and over Good, 60 to 89 Hard, under 60 or no score Again.
    void followReadingGrades_data() {
        QTest::addColumn<std::optional<int>>("best");
        QTest::addColumn<Grade>("grade");
        QTest::newRow("100") << std::optional(100) << Grade::Good;
        QTest::newRow("90") << std::optional(90) << Grade::Good;
        QTest::newRow("89") << std::optional(89) << Grade::Hard;
        QTest::newRow("60") << std::optional(60) << Grade::Hard;
        QTest::newRow("59") << std::optional(59) << Grade::Again;
        QTest::newRow("0") << std::optional(0) << Grade::Again;
        QTest::newRow("not heard") << std::optional<int>() << Grade::Again;
    }
    void followReadingGrades() {
        QFETCH(std::optional<int>, best);
        QFETCH(Grade, grade);
        QCOMPARE(followReadingGrade(best), grade);
    }

    // A real dictation run late in the evening misses a word of the first sentence, which enters review; the
    // next run, after local midnight, types it cleanly after three replays (Hard) and moves the item on by
    // the one day that passed. The second sentence, clean both times, never enters review.
    void dictationRunsAcrossMidnight() {
        DictationFixture evening(QList<QStringList>{{"Hi Tom.", "Go."}});
        evening.test.clock.moment = QDateTime(QDate(2026, 3, 1), QTime(23, 50));
        evening.open().start();
        // The stray j misses "Hi" in the first sentence; "Go." is typed cleanly, so the run stores
        // grades 1 then 3.
        evening.type("Hji Tom.Go.");
        const QString file = evening.test.services.historyFile;
        QCOMPARE(grades(storedOutcomes(file)), (QList<int>{1, 3}));
        QCOMPARE(storedOutcomes(file).first().evidence, QString("missed Hi"));
        QCOMPARE(storedOutcomes(file).first().position, 1);
        QList<StoredItem> items = storedItems(file, listeningSkill);
        QCOMPARE(items.size(), 1);
        QCOMPARE(items[0].sentence, QString("Hi Tom."));
        QCOMPARE(items[0].lastDay, day(2026, 3, 1));
        // An item that has had one Again holds exactly the model's first state for Again.
        QCOMPARE(items[0].memory, MemoryModel().first(Grade::Again));

        DictationFixture night(QList<QStringList>{{"Hi Tom.", "Go."}});
        night.test.services.historyFile = file;
        // Five minutes after midnight in Shanghai: 16:05 UTC of the same date.
        night.test.clock.moment = QDateTime(QDate(2026, 3, 2), QTime(0, 5));
        night.open().start();
        // Waiting this long before typing lets three replays happen, which the evidence records as
        // "replays 3" and grades Hard.
        night.test.timers.advance(3 * 8000 + 100);
        night.type("Hi Tom.Go.");
        // Both runs write to the same file, so the night's outcomes follow the evening's two.
        QCOMPARE(grades(storedOutcomes(file)), (QList<int>{1, 3, 2, 3}));
        QCOMPARE(storedOutcomes(file)[2].evidence, QString("replays 3"));
        items = storedItems(file, listeningSkill);
        QCOMPARE(items.size(), 1);
        // Only fifteen minutes passed, yet the local date changed, so the elapsed days given to
        // next() are 1.
        QCOMPARE(items[0].lastDay, day(2026, 3, 2));
        QCOMPARE(items[0].reviews, 2);
        const MemoryModel model;
        QCOMPARE(items[0].memory, model.next(model.first(Grade::Again), 1, Grade::Hard));
    }

    // Each sentence is graded from its best repetition; one heard not at all or under 60 enters review.
    void followReadingRuns_data() {
        QTest::addColumn<std::optional<int>>("first");
        QTest::addColumn<std::optional<int>>("second");
        QTest::addColumn<QList<int>>("grades");
        QTest::addColumn<QStringList>("inReview");
        // 95 and 90 give 3 and 3; 75 gives 2 and not heard gives 1; 40 gives 1 and 100 gives 3.
        // Only the sentences graded 1 are listed as in review.
        QTest::newRow("both good") << std::optional(95) << std::optional(90) << QList<int>{3, 3}
                                   << QStringList{};
        QTest::newRow("hard, then not heard") << std::optional(75) << std::optional<int>() << QList<int>{2, 1}
                                              << QStringList{"Lesson 1 sentence 2."};
        QTest::newRow("under 60, then good") << std::optional(40) << std::optional(100) << QList<int>{1, 3}
                                             << QStringList{"Lesson 1 sentence 1."};
    }
    void followReadingRuns() {
        QFETCH(std::optional<int>, first);
        QFETCH(std::optional<int>, second);
        QFETCH(QList<int>, grades);
        QFETCH(QStringList, inReview);
        Following following;
        following.drill(first, second);
        const QString file = following.test.services.historyFile;
        const QList<SentenceOutcome> outcomes = storedOutcomes(file);
        // The leading :: reaches the helper function, which the local variable of the same name
        // hides.
        QCOMPARE(::grades(outcomes), grades);
        QCOMPARE(outcomes.value(0).skill, speakingSkill);
        // Positions count from 1 within the lesson, so the second sentence is 2.
        QCOMPARE(outcomes.value(1).position, 2);
        QStringList stored;
        for (const StoredItem& item : storedItems(file, speakingSkill))
            stored << item.sentence;
        QCOMPARE(stored, inReview);
    }

    // A sentence the learner never repeated aloud (no microphone) was not practised in speech: no outcome.
    void followReadingUnheardHasNoOutcome() {
        Following following;
        // Switched off after the fixture's constructor switched it on, before the session opens.
        following.test.players.microphoneAvailable = false;
        FollowReadingSession& session = following.open();
        session.start();
        // Enough fake time for the run to end and be recorded with no outcomes.
        following.test.timers.advance(60'000);
        const QList<PracticeRecord> runs = readHistory(following.test.services.historyFile).runs;
        QCOMPARE(runs.size(), 1);
        QVERIFY(runs[0].outcomes.isEmpty());
    }

    // An older history (schema 4) gains outcomes from its missed words and scored repetitions when it is
    // brought up to date, and its items are what replaying those outcomes gives.
    void olderHistoryIsBackFilled() {
        QTemporaryDir dir;
        const QString file = dir.filePath("history.sqlite");
        QList<PracticeRecord> runs{
            sampleRun(1, PracticeKind::Dictation), sampleRun(2, PracticeKind::FollowReading),
            sampleRun(3, PracticeKind::Typing), sampleRun(27, PracticeKind::Dictation)};
        {
            // Held in its own scope so this connection is closed before executeSql rewrites the
            // file to the old schema.
            HistoryStore store(file);
            for (const PracticeRecord& run : runs)
                QVERIFY(store.append(run));
        }
        QVERIFY(executeSql(file, backToVersionFour));
        // Opening the old file is what brings it up to date and fills in outcomes and items.
        HistoryStore store(file);
        QVERIFY(store.isOpen());
        const QList<PracticeRecord> upgraded = store.readAll();
        QCOMPARE(upgraded.size(), 4);
        // Dictation: each sentence with a missed word is an Again at the run's end, its place not known.
        QCOMPARE(grades(upgraded[0].outcomes), (QList<int>{1, 1}));
        QCOMPARE(upgraded[0].outcomes[0].evidence, QString("missed don't"));
        QCOMPARE(upgraded[0].outcomes[0].position, 0);
        QCOMPARE(upgraded[0].outcomes[0].at, runs[0].ended);
        // Follow-reading: the first sentence's best was 100, the second's 42 (the other not heard).
        QCOMPARE(grades(upgraded[1].outcomes), (QList<int>{3, 1}));
        QCOMPARE(upgraded[1].outcomes[1].evidence, QString("best 42"));
        // The typing run has neither missed words nor scored repetitions, so it gains nothing.
        QVERIFY(upgraded[2].outcomes.isEmpty());
        // Run 27 is lesson 27: items are kept per lesson.
        QCOMPARE(storedItems(file, listeningSkill).size(), 4);
        QCOMPARE(storedItems(file, speakingSkill).size(), 1);
        QCOMPARE(storedItems(file, speakingSkill)[0].sentence, QString("The \"dog\", ran."));
    }

    // The items are derived: forgetting them and replaying the outcomes gives them back exactly.
    void itemsAreRebuiltFromOutcomes() {
        DictationFixture dictation(QList<QStringList>{{"Hi Tom.", "Go."}, {"We can.", "Yes."}});
        dictation.test.clock.moment = QDateTime(QDate(2026, 3, 1), QTime(20, 0));
        dictation.open().start();
        // Both sentences of lesson 1 miss a word here, and the next run misses one in lesson 2,
        // giving three items.
        dictation.type("Hji Tom.Gpo.");
        dictation.test.clock.moment = QDateTime(QDate(2026, 3, 4), QTime(9, 0));
        dictation.session->start();
        dictation.type("We cqan.Yes.");
        const QString file = dictation.test.services.historyFile;
        const QList<StoredItem> before = storedItems(file, listeningSkill);
        QCOMPARE(before.size(), 3);
        {
            HistoryStore store(file);
            // Rebuilt inside an explicit transaction, so the deletion and the replay commit
            // together.
            QVERIFY(sqlite().exec(store.connection(), "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK);
            QVERIFY(ReviewTables::rebuildItems(store.connection()));
            QVERIFY(sqlite().exec(store.connection(), "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK);
        }
        const QList<StoredItem> after = storedItems(file, listeningSkill);
        QCOMPARE(after.size(), before.size());
        // Matching by index relies on storedItems ordering by lesson and position.
        for (qsizetype i = 0; i < after.size(); ++i) {
            QCOMPARE(after[i].sentence, before[i].sentence);
            QCOMPARE(after[i].memory, before[i].memory);
            QCOMPARE(after[i].lastDay, before[i].lastDay);
        }
    }

    // The export carries each item with its state, due date and graded attempts.
    void exportCarriesTheReview() {
        DictationFixture dictation(QList<QStringList>{{"Hi Tom.", "Go."}});
        dictation.test.clock.moment = QDateTime(QDate(2026, 3, 1), QTime(20, 0));
        dictation.open().start();
        dictation.type("Hji Tom.Go.");
        QTemporaryDir dir;
        const QString target = dir.filePath("history.json");
        // An empty string is the sign of success.
        QCOMPARE(exportHistory(dictation.test.services.historyFile, target), QString());
        QFile file(target);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QJsonObject root = QJsonDocument::fromJson(file.readAll()).object();
        QCOMPARE(root.value("runs").toArray().size(), 1);
        const QJsonArray review = root.value("review").toArray();
        QCOMPARE(review.size(), 1);
        const QJsonObject item = review.first().toObject();
        QCOMPARE(item.value("sentence").toString(), QString("Hi Tom."));
        QCOMPARE(item.value("series").toString(), QString("4001"));
        QCOMPARE(item.value("lesson").toInt(), 1);
        QCOMPARE(item.value("skill").toString(), listeningSkill);
        // A first Again on 1 March comes back the next calendar day.
        QCOMPARE(item.value("due").toString(), QString("2026-03-02"));
        const QJsonArray attempts = item.value("attempts").toArray();
        QCOMPARE(attempts.size(), 1);
        QCOMPARE(attempts.first().toObject().value("grade").toInt(), 1);
        QCOMPARE(attempts.first().toObject().value("evidence").toString(), QString("missed Hi"));
    }

    // Taken out by hand, an item stays out whatever later grades say, until it is added again.
    void takenOutAndAddedAgain() {
        const MemoryModel model;
        // A Good on an item never missed leaves it empty: only a lapse brings it into review.
        ReviewItem item = afterOutcome({}, int(Grade::Good), 10, model);
        QCOMPARE(item, ReviewItem{});
        item = afterOutcome(item, int(Grade::Again), 10, model);
        QVERIFY(item.inReview);
        // An Again on day 10 is due on day 11.
        QCOMPARE(dueDay(item, model), 11);
        item = afterOutcome(item, takenOut, 11, model);
        QVERIFY(!item.inReview);
        // Once taken out, a later Again changes nothing at all.
        QCOMPARE(afterOutcome(item, int(Grade::Again), 12, model), item);
        item = afterOutcome(item, addedByHand, 13, model);
        // Added by hand, the item is due on the same day without any grade yet.
        QVERIFY(item.inReview && !item.graded);
        QCOMPARE(dueDay(item, model), 13);
        item = afterOutcome(item, int(Grade::Good), 13, model);
        // The first grade after a hand addition starts the memory afresh, as the model's first
        // state for Good, due two days later on day 15.
        QCOMPARE(item.memory, model.first(Grade::Good));
        QCOMPARE(dueDay(item, model), 15);
    }
};

// No window is needed here, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TestReviewOutcomes)
#include "test_review_outcomes.moc"
