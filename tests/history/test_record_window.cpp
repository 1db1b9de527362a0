/*
 * Exercises the learning-record window end to end. Each test writes practice runs into a SQLite
 * history in a temporary folder through appendToHistory, then opens a RecordWindow on that history
 * with a fixed today. It waits for the figures, which are read on a background thread, and checks
 * labels, tables, tabs, chart pixels and exported CSV against counts worked out from the fixtures.
 * A step hook lets tests hold the reading and see the window before its figures arrive.
 * Menu-fixture tests check that the window opens over the menu, keeps one instance and leaves the
 * lesson folder and history file untouched.
 */
#include "content/sqlite_library.h"
#include "history/history_store.h"
#include "history/record_charts.h"
#include "history/record_window.h"
#include "library/course_names.h"
#include "practice/typing_screen.h"
#include "support/menu_fixture.h"
#include "ui/fonts.h"

#include <QFileInfo>
#include <QFontMetrics>
#include <QSemaphore>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

namespace {

// Every window is given this fixed today, so the streak, the calendar columns and the fixtures'
// day offsets do not depend on the clock.
const QDate today(2026, 5, 20);

// Builds one finished run of series 1001 that starts on the hour and lasts the given minutes;
// callers fill in the figures for its kind. Example: runOn(day, 20, Dictation, 2, 15) runs from
// 20:00 to 20:15.
PracticeRecord runOn(QDate day, int hour, PracticeKind screen, int lesson, int minutes) {
    PracticeRecord run;
    run.screen = screen;
    run.seriesCode = QStringLiteral("1001");
    run.lesson = lesson;
    run.started = QDateTime(day, QTime(hour, 0));
    run.ended = run.started.addSecs(60 * minutes);
    run.sentencesDone = 11;
    run.finished = true;
    return run;
}

// Six weeks of practice ending today, with a missed day four days ago: typing getting faster, dictation of
// lessons 1 to 3 getting better, "q" missed half the time and "e" a tenth, "through" missed most.
QList<PracticeRecord> fixtureHistory() {
    QList<PracticeRecord> runs;
    // Of the 43 days from 42 down to 0, the skip drops day 4 and days 5, 14, 23, 32 and 41
    // (daysAgo % 9 == 5). That leaves 37 days with one typing and one dictation run each: the 74
    // runs the summary counts, and a 4-day streak (days 0 to 3) broken by day 4.
    for (int daysAgo = 42; daysAgo >= 0; --daysAgo) {
        if (daysAgo == 4 || daysAgo % 9 == 5)
            continue;
        const QDate day = today.addDays(-daysAgo);
        // Lessons cycle 1 to 3 by daysAgo % 3 and lengths 10 to 40 minutes by daysAgo % 4; 42 days
        // ago that gives lesson 1 (42 % 3 = 0) for 30 minutes (42 % 4 = 2).
        PracticeRecord typing = runOn(day, 8, PracticeKind::Typing, 1 + daysAgo % 3, 10 + daysAgo % 4 * 10);
        // Best speed rises 3 a day, from 134 on day 42 to 260 today, and the final speed always
        // trails it by 10.
        typing.bestSpeed = 260 - daysAgo * 3;
        typing.finalSpeed = typing.bestSpeed - 10;
        typing.speedSamples = {typing.finalSpeed, typing.bestSpeed};
        typing.correctKeys = 400;
        // Wrong keys fall from 25 on day 42 to 4 today against a constant 400 correct, so errors
        // shrink as speed grows.
        typing.wrongKeys = 4 + daysAgo / 2;
        // e is paired with itself 45 times and with r 5 times, and q with itself 2 and with a 2,
        // giving the tenth and the half the header gives. The keyboard check below shows this as q
        // redder than e.
        typing.keyCounts = {{"e", "e", 45}, {"e", "r", 5}, {"q", "q", 2}, {"q", "a", 2}, {"a", "a", 30}};
        runs << typing;
        PracticeRecord dictation = runOn(day, 20, PracticeKind::Dictation, 1 + daysAgo % 3, 15);
        // Scores rise toward today with a bump that depends on the lesson: 95 today, 53 on day 42
        // (95 - 42 + 0), and 59 on day 40 (95 - 40 + 4).
        dictation.score = 95 - daysAgo + (daysAgo % 3) * 4;
        // Every dictation misses through, 37 times in all. can't is added on even days: 22 of
        // them, less the skipped days 4, 14 and 32, gives the 19 in the export.
        dictation.wordMisses = {{"through", "He walked through the park."}};
        if (daysAgo % 2 == 0)
            dictation.wordMisses << WordMiss{"can't", "I can't swim."};
        runs << dictation;
    }
    return runs;
}

// Follow-reading of lessons 1 and 2 every other day of the last three weeks, scores rising; each run's
// second repetition loses "through", every fourth run's third is not caught at all.
QList<PracticeRecord> followReadingHistory() {
    QList<PracticeRecord> runs;
    // Eleven runs on days 20, 18, …, 0 bring the total to 85. daysAgo % 4 is 0 or 2, so the lesson
    // alternates between 1 (days 20, 16, …) and 2 (days 18, 14, …).
    for (int daysAgo = 20; daysAgo >= 0; daysAgo -= 2) {
        PracticeRecord run =
            runOn(today.addDays(-daysAgo), 12, PracticeKind::FollowReading, 1 + daysAgo % 4 / 2, 12);
        const QString sentence = QStringLiteral("He walked through the park.");
        // The first repetition scores 90 - daysAgo and the second 80 - daysAgo with through
        // unheard, so the line rises toward today and through counts 11.
        run.spoken = {{sentence, 90 - daysAgo, {}}, {sentence, 80 - daysAgo, {QStringLiteral("through")}}};
        // Days 16, 8 and 0 add a third repetition with no score whose three words all go unheard,
        // so I, can't and swim count 3 each.
        if (daysAgo % 8 == 0)
            run.spoken << SpokenRepetition{
                QStringLiteral("I can't swim."),
                std::nullopt,
                {QStringLiteral("I"), QStringLiteral("can't"), QStringLiteral("swim")}};
        runs << run;
    }
    return runs;
}

// Appends the runs one by one to history.sqlite in the folder and returns its path; the file lasts
// only as long as the QTemporaryDir.
QString writeHistory(const QTemporaryDir& dir, const QList<PracticeRecord>& runs) {
    const QString file = dir.filePath(QStringLiteral("history.sqlite"));
    for (const PracticeRecord& run : runs)
        appendToHistory(file, run);
    return file;
}

QString writeFixtureHistory(const QTemporaryDir& dir) {
    return writeHistory(dir, fixtureHistory());
}

// The pixels of a lesson's line (the first lesson's colour) in a widget's picture.
int linePixels(QWidget* chart) {
    // grab paints the widget itself, so only the chart on the current tab shows its line. Only
    // exact cyan pixels count, so a chart with no line gives 0.
    const QImage picture = chart->grab().toImage();
    int count = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            count += picture.pixelColor(x, y) == QColor(0, 255, 255) ? 1 : 0;
    return count;
}

// Every file of a folder with its bytes and modification time.
QStringList folderState(const QString& path) {
    QStringList state;
    const QDir folder(path);
    // Hidden files are included and the list is sorted by name. Two states therefore compare equal
    // only if no file was added, removed, rewritten or re-stamped.
    for (const QFileInfo& file : folder.entryInfoList(QDir::Files | QDir::Hidden, QDir::Name)) {
        QFile content(file.filePath());
        content.open(QIODevice::ReadOnly);
        state << file.fileName() + u' ' + file.lastModified().toString(Qt::ISODateWithMs) + u' ' +
                     QString::fromLatin1(content.readAll().toHex());
    }
    return state;
}

// The figures are read on a thread of their own and shown when read.
bool figuresShown(const RecordWindow& window) {
    // The summary label exists only once the figures arrive, so its appearance is the signal.
    // qWaitFor spins the event loop until then, up to its default timeout.
    return QTest::qWaitFor([&] { return window.findChild<QLabel*>(QStringLiteral("summary")) != nullptr; });
}

// A reading held before it opens the file until released.
struct HeldReading {
    // entered tells the test that the reading thread has reached a step; released lets that thread
    // go on.
    QSemaphore entered;
    QSemaphore released;
    // Runs on the reading thread at a store step: it signals entered, then blocks until the test
    // releases it, so the window can be examined mid-read.
    StoreStepHook step = [this](const char*) {
        entered.release();
        released.acquire();
    };
};

} // namespace

// Each slot builds its own temporary history and window, so tests share nothing but the fixed date
// and the fixture functions.
class TestRecordWindow : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void showsTheFixtureHistory() {
        const QTemporaryDir dir;
        // The last argument chooses where an export is saved; an empty one is enough where nothing
        // is exported.
        RecordWindow window(writeFixtureHistory(dir), nullptr, today, {});
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(figuresShown(window));
        QCOMPARE(window.windowTitle(), QStringLiteral("学习记录"));
        // Days 0 to 3 were practised and day 4 was not.
        QCOMPARE(labelText(&window, "streak"), QStringLiteral("4 天"));
        QVERIFY(labelText(&window, "summary").contains(QStringLiteral("共 74 次练习")));
        auto* table = control<QTableWidget>(&window, "wordTable");
        // Only two words were ever missed in dictation: through, 37 times, comes before can't, 19
        // times.
        QCOMPARE(table->rowCount(), 2);
        QCOMPARE(table->item(0, 0)->text(), QStringLiteral("through"));
        QCOMPARE(table->item(0, 1)->text(), QStringLiteral("37"));
        QCOMPARE(table->item(0, 2)->text(), QStringLiteral("He walked through the park."));
        QCOMPARE(table->item(1, 0)->text(), QStringLiteral("can't"));

        const QImage picture = window.grab().toImage();
        // Setting LEXORIN_RECORD_SCREENSHOT saves the grabbed picture for a person to look at; no
        // check depends on it.
        if (const QByteArray path = qgetenv("LEXORIN_RECORD_SCREENSHOT"); !path.isEmpty())
            picture.save(QString::fromLocal8Bit(path));
        // Today's calendar cell is lit, the missed day's is not; "q" is redder than "e".
        const QWidget* calendar = control(&window, "calendar");
        const auto mondayOf = [](QDate day) { return day.addDays(1 - day.dayOfWeek()); };
        const auto cellColour = [&](QDate day) {
            // Columns count weeks by their Mondays, with today's week in column 52, so a day three
            // weeks back falls in column 49.
            const int week = 52 - int(mondayOf(day).daysTo(mondayOf(today)) / 7);
            // Cells lie 12 pixels apart after a 30-pixel margin, rows run Monday to Sunday, and
            // the +5 samples inside a cell rather than on its edge.
            const QPoint cell(30 + 12 * week + 5, 30 + 12 * (day.dayOfWeek() - 1) + 5);
            return picture.pixelColor(calendar->geometry().topLeft() + cell);
        };
        QCOMPARE_NE(cellColour(today), cellColour(today.addDays(-4)));
        // Sixty days back lies before the 43 days of fixtures, so an unpractised day must share
        // the missed day's colour.
        QCOMPARE(cellColour(today.addDays(-4)), cellColour(today.addDays(-60)));
        const QWidget* keyboard = control(&window, "keyboard");
        const auto keyColour = [&](QPoint keyCentre) {
            return picture.pixelColor(keyboard->geometry().topLeft() + keyCentre);
        };
        // Both points lie on one row of the keyboard widget, with e two 34-pixel steps to the
        // right of q.
        const QColor q = keyColour({14 + 10 + 3, 32 + 34 + 26}),
                     e = keyColour({14 + 10 + 2 * 34 + 3, 32 + 34 + 26});
        // Red minus green measures how red a key is. The margin of 100 keeps a faint difference
        // from passing, and the message prints both colours.
        QVERIFY2(q.red() - q.green() > e.red() - e.green() + 100, qPrintable(q.name() + " " + e.name()));
    }

    // Follow-reading's scores per lesson are charted on a tab beside dictation's, and the words it did not
    // hear are listed apart from dictation's missed words, under their own caption, and exported as theirs.
    void showsTheFollowReadingScoresAndTheWordsNotHeard() {
        const QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("spoken.csv"));
        QString suggested;
        // The chooser records the suggested file name and returns a path in the temporary folder
        // instead of asking.
        RecordWindow window(writeHistory(dir, fixtureHistory() + followReadingHistory()), nullptr, today,
                            [&](QWidget*, const QString& name) {
                                suggested = name;
                                return target;
                            });
        window.resize(800, 600);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(figuresShown(window));
        QVERIFY(labelText(&window, "summary").contains(QStringLiteral("共 85 次练习")));

        auto* scores = control<QTabWidget>(&window, "scoreTabs");
        QCOMPARE(scores->tabText(0), QStringLiteral("听写成绩（每课）"));
        QCOMPARE(scores->tabText(1), QStringLiteral("跟读成绩（每课）"));
        // With dictation present, the score tabs open on dictation's chart.
        QCOMPARE(scores->currentWidget(), control(&window, "dictationChart"));
        scores->setCurrentIndex(1);
        QVERIFY(control(&window, "followReadingChart")->isVisible());
        // The tab must be current for its chart to paint a line; more than 100 cyan pixels shows
        // that one was drawn.
        QVERIFY(linePixels(control(&window, "followReadingChart")) > 100);

        auto* words = control<QTabWidget>(&window, "wordTabs");
        QCOMPARE(words->tabText(0), QStringLiteral("易错词"));
        QCOMPARE(words->tabText(1), QStringLiteral("口语中常漏的词"));
        auto* dictationWords = control<QTableWidget>(&window, "wordTable");
        QCOMPARE(dictationWords->item(0, 1)->text(), QStringLiteral("37"));
        auto* spokenWords = control<QTableWidget>(&window, "spokenWordTable");
        // Four rows: through, plus I, can't and swim from the unheard third repetitions.
        QCOMPARE(spokenWords->rowCount(), 4);
        const QStringList first{spokenWords->item(0, 0)->text(), spokenWords->item(0, 1)->text(),
                                spokenWords->item(0, 2)->text()};
        QCOMPARE(first, (QStringList{"through", "11", "He walked through the park."}));
        // Row 1 is one of the three words never heard, each counted 3.
        QCOMPARE(spokenWords->item(1, 1)->text(), QStringLiteral("3"));
        // Every chart, table and tab widget must carry an accessible name for screen readers.
        for (const char* name : {"scoreTabs", "dictationChart", "followReadingChart", "wordTabs", "wordTable",
                                 "spokenWordTable", "calendar", "typingChart", "keyboard"})
            QVERIFY2(!control(&window, name)->accessibleName().isEmpty(), name);

        // Export follows the current word tab, so switching to the spoken tab changes both the
        // suggested name and the content.
        words->setCurrentIndex(1);
        click(&window, "exportButton");
        QCOMPARE(suggested, QStringLiteral("口语中常漏的词.csv"));
        QFile written(target);
        QVERIFY(written.open(QIODevice::ReadOnly));
        // Only the start is fixed: a UTF-8 byte-order mark, the header and the through row, with
        // CRLF line ends.
        QVERIFY(written.readAll().startsWith(
            QStringLiteral("\uFEFF单词,次数,句子\r\nthrough,11,He walked through the park.\r\n").toUtf8()));
        if (const QByteArray path = qgetenv("LEXORIN_RECORD_SCREENSHOT"); !path.isEmpty())
            window.grab().save(
                QString::fromLocal8Bit(path).replace(QStringLiteral(".png"), QStringLiteral("-spoken.png")));
    }

    // Without follow-reading scores the tab says why there is none, and draws no line; 导出 has no words of
    // follow-reading to save.
    void withoutFollowReadingScoresTheTabSaysSo() {
        const QTemporaryDir dir;
        RecordWindow window(writeFixtureHistory(dir), nullptr, today, {});
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(figuresShown(window));
        control<QTabWidget>(&window, "scoreTabs")->setCurrentIndex(1);
        // With no follow-reading runs, the chart draws no cyan at all.
        QCOMPARE(linePixels(control(&window, "followReadingChart")), 0);
        // The export button follows the current word tab: enabled on dictation's filled table,
        // disabled on the empty spoken table.
        QVERIFY(control(&window, "exportButton")->isEnabled());
        control<QTabWidget>(&window, "wordTabs")->setCurrentIndex(1);
        QCOMPARE(control<QTableWidget>(&window, "spokenWordTable")->rowCount(), 0);
        QVERIFY(!control(&window, "exportButton")->isEnabled());
    }

    // The tabs open on dictation's figures, or on follow-reading's for a learner who has only those.
    void theTabsOpenOnWhatWasPractised_data() {
        QTest::addColumn<bool>("dictation");
        QTest::addColumn<bool>("followReading");
        QTest::addColumn<QString>("chartShown");
        QTest::addColumn<QString>("wordsShown");
        QTest::newRow("both") << true << true << "dictationChart"
                              << "wordTable";
        QTest::newRow("dictation only") << true << false << "dictationChart"
                                        << "wordTable";
        QTest::newRow("follow-reading only") << false << true << "followReadingChart"
                                             << "spokenWordTable";
    }
    void theTabsOpenOnWhatWasPractised() {
        QFETCH(bool, dictation);
        QFETCH(bool, followReading);
        QFETCH(QString, chartShown);
        QFETCH(QString, wordsShown);
        const QTemporaryDir dir;
        // Each kind's runs go into the history only when its column is true.
        RecordWindow window(
            writeHistory(dir, (dictation ? fixtureHistory() : QList<PracticeRecord>()) +
                                  (followReading ? followReadingHistory() : QList<PracticeRecord>())),
            nullptr, today, {});
        QVERIFY(figuresShown(window));
        QCOMPARE(control<QTabWidget>(&window, "scoreTabs")->currentWidget()->objectName(), chartShown);
        QCOMPARE(control<QTabWidget>(&window, "wordTabs")->currentWidget()->objectName(), wordsShown);
        // The window opens on a tab that has words, so export is possible in every row.
        QVERIFY(control(&window, "exportButton")->isEnabled());
    }

    // A record the program cannot add to is still shown whole, with the reason above it; a good one says
    // nothing of the kind.
    void aRecordFromANewerProgramIsShownWithItsReason() {
        const QTemporaryDir dir;
        const QString file = writeFixtureHistory(dir);
        {
            RecordWindow window(file, nullptr, today, {});
            QVERIFY(figuresShown(window));
            QVERIFY(!window.findChild<QLabel*>(QStringLiteral("historyTrouble")));
        }
        sqlite3* db = nullptr;
        // Opens the history directly through the SQLite wrapper and sets its user_version to 9.
        // The window must then report HistoryTrouble::Newer while still showing all 74 runs.
        sqlite().open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
        QCOMPARE(sqlite().exec(db, "PRAGMA user_version = 9", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite().close(db);
        RecordWindow window(file, nullptr, today, {});
        QVERIFY(figuresShown(window));
        QVERIFY(labelText(&window, "summary").contains(QStringLiteral("共 74 次练习")));
        QCOMPARE(labelText(&window, "historyTrouble"), troubleText(HistoryTrouble::Newer));
    }

    // With several series charted, or a course with a name of its own, a lesson names its course as the
    // learner knows it (its own name first, beside its series' place), not by its code.
    void lessonLegendNamesTheSeries_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("courseName");
        QTest::addColumn<bool>("severalSeries");
        QTest::addColumn<QString>("begin");
        QTest::addColumn<QString>("end");
        // clang-format off
        QTest::newRow("one series")      << "4002" << QString()   << false << "第3课"   << "第3课";
        // Elided names must fit in 170 pixels of the 8-point Song font. A long series name keeps
        // its beginning and its lesson, losing text in between.
        QTest::newRow("a short name")    << "1003" << QString()   << true  << "VOA"     << "VOA英语第三辑 第3课";
        QTest::newRow("a long name")     << "4002" << QString()   << true  << "新概念"  << "辑 第3课";
        QTest::newRow("an own course")   << "4002" << u"我的课"_qs << false << "我的课（" << "辑） 第3课";
        QTest::newRow("own, several")    << "1003" << u"我的课"_qs << true  << "我的课（" << "辑） 第3课";
        // clang-format on
    }
    void lessonLegendNamesTheSeries() {
        QFETCH(QString, code);
        QFETCH(QString, courseName);
        QFETCH(bool, severalSeries);
        QFETCH(QString, begin);
        QFETCH(QString, end);
        // The lesson is always 3. Each row gives the series code, the learner's name if any, and
        // whether several series share the chart.
        const QString name = lessonLegendName(code, courseName, 3, severalSeries, LegendLength::Elided);
        QVERIFY2(name.startsWith(begin) && name.endsWith(end), qPrintable(name));
        // No form of the name may show the series code itself.
        QVERIFY2(!name.contains(code), qPrintable(name));
        QVERIFY(QFontMetrics(songFont(8)).horizontalAdvance(name) <= 170);
        const QString whole = lessonLegendName(code, courseName, 3, severalSeries, LegendLength::Whole);
        // Only when the course is named beyond its lesson must the whole form be the slot-side
        // course name followed by the lesson. With one unnamed series it is not compared here.
        if (severalSeries || !courseName.isEmpty())
            QCOMPARE(whole, courseNameBesideSlot(courseName, code) + u" 第3课"_qs);
    }

    // A lesson's course is named by the name its learner gave it, read from the lesson folder with the
    // figures; the charts tell it whole to screen readers. Only the series whose course has a name is named.
    void scoresNameTheirCourse() {
        const QTemporaryDir dir;
        QList<PracticeRecord> runs = fixtureHistory() + followReadingHistory();
        // The last run is today's follow-reading of lesson 1 (0 % 4 / 2 is 0), moved to series
        // 4002. That series has no learner's name, so it must show by its place's name.
        runs.last().seriesCode = QStringLiteral("4002");
        QThread* namingThread = nullptr;
        // The sixth argument reads the course names; recording its thread proves the reading runs
        // off the GUI thread.
        RecordWindow window(writeHistory(dir, runs), nullptr, today, {}, {}, [&namingThread] {
            namingThread = QThread::currentThread();
            return CourseNames{{"1001", u"我的 VOA"_qs}};
        });
        window.show();
        QVERIFY(figuresShown(window));
        QVERIFY(namingThread && namingThread != QThread::currentThread());
        const QString dictation = control(&window, "dictationChart")->accessibleDescription();
        QVERIFY2(dictation.startsWith(u"我的 VOA（VOA英语第一辑） 第"_qs), qPrintable(dictation));
        // The follow-reading chart's description lists its lessons separated by a full-width
        // semicolon. Lesson 2 of 1001 carries the learner's name beside its series' place.
        const QStringList followed =
            control(&window, "followReadingChart")->accessibleDescription().split(u"；"_qs);
        QVERIFY2(followed.contains(u"新概念英语第二册第二辑 第1课"_qs), qPrintable(followed.join(u'|')));
        QVERIFY2(followed.contains(u"我的 VOA（VOA英语第一辑） 第2课"_qs), qPrintable(followed.join(u'|')));
    }

    void escapeClosesTheRecord() {
        const QTemporaryDir dir;
        RecordWindow window(writeFixtureHistory(dir), nullptr, today, {});
        window.show();
        // The window must be active, not just exposed, for the key press to reach it.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QTest::keyClick(&window, Qt::Key_Escape);
        QVERIFY(!window.isVisible());
    }

    void exportsTheMissedWords() {
        const QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("words.csv"));
        QString suggested;
        RecordWindow window(writeFixtureHistory(dir), nullptr, today, [&](QWidget*, const QString& name) {
            suggested = name;
            return target;
        });
        QVERIFY(figuresShown(window));
        click(&window, "exportButton");
        QCOMPARE(suggested, QStringLiteral("易错词.csv"));
        QFile written(target);
        QVERIFY(written.open(QIODevice::ReadOnly));
        // The whole file: BOM, header, through with 37 and can't with 19, each row ending in CRLF.
        QCOMPARE(written.readAll(),
                 QStringLiteral("\uFEFF单词,次数,句子\r\nthrough,37,He walked through the park.\r\n"
                                "can't,19,I can't swim.\r\n")
                     .toUtf8());
        // exportResult tells where the file was saved.
        QVERIFY(labelText(&window, "exportResult").startsWith(QStringLiteral("已导出到")));
    }

    // The window shows at once, saying that it reads, and its figures once they are read.
    void showsThatItReadsUntilTheFiguresAreRead() {
        const QTemporaryDir dir;
        const QString file = writeFixtureHistory(dir);
        HeldReading held;
        // The fifth argument is the store step hook, called on the reading thread.
        RecordWindow window(file, nullptr, today, {}, held.step);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Blocks until the reading thread is inside the hook, so the window is surely still
        // reading.
        held.entered.acquire();
        QCOMPARE(labelText(&window, "readingNotice"), QStringLiteral("正在读取…"));
        QVERIFY(!window.findChild<QWidget*>(QStringLiteral("calendar")));
        // The close button is there from the start, so the learner can leave before the figures
        // arrive.
        QVERIFY(control(&window, "closeButton")->isVisible());
        // Without this release the reading thread would stay blocked and figuresShown would time
        // out.
        held.released.release();
        QVERIFY(figuresShown(window));
        QVERIFY(!window.findChild<QLabel*>(QStringLiteral("readingNotice")));
        QVERIFY(labelText(&window, "summary").contains(QStringLiteral("共 74 次练习")));
        for (const char* name : {"calendar", "typingChart", "dictationChart", "keyboard", "wordTable"})
            QVERIFY2(control(&window, name)->isVisible(), name);
        // The export result label stays hidden until something is exported.
        QVERIFY(!control(&window, "exportResult")->isVisible());
    }

    // Closed while it reads, the window goes at once and its reading with it.
    void closingWhileItReadsIsSafe() {
        const QTemporaryDir dir;
        const QString file = writeFixtureHistory(dir);
        HeldReading held;
        // Made on the heap and deleted on close, so the QPointer can tell when the window is gone.
        QPointer<RecordWindow> window = new RecordWindow(file, nullptr, today, {}, held.step);
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->show();
        held.entered.acquire();
        // Closing while the hook still holds the reading thread is the case under test.
        click(window, "closeButton");
        // Released after the close, so the reading finishes while the window is already on its way
        // out.
        held.released.release();
        // Delivers the deleteLater that WA_DeleteOnClose posted, since no event loop runs between
        // the close and this check.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(window.isNull());
        // Lets any events the finishing reading posted be delivered with no window left to receive
        // them.
        QCoreApplication::processEvents();
    }

    // Opened from the menu it stays over the menu; neither opening nor closing touches the lesson folder,
    // and a missing history is not made.
    void opensFromTheMenuWithoutTouchingTheLessonFile() {
        MenuFixture fixture({{QStringLiteral("Good morning.")}});
        QVERIFY(fixture.showMenu());
        // Snapshot of the lesson folder, which must hold the lesson file myaway.lsn.
        const QStringList before = folderState(fixture.test.folder.path());
        QVERIFY(before.join(u'\n').contains(QStringLiteral("myaway.lsn")));
        // A press at a point inside the button is what opens the record.
        QTest::mousePress(control(&fixture.menu, "recordButton"), Qt::LeftButton, Qt::NoModifier,
                          QPoint(5, 5));
        settle();
        auto* window = openedScreen<RecordWindow>();
        QVERIFY(window);
        // The record is a child of the menu, and the menu stays visible under it.
        QCOMPARE(window->parentWidget(), &fixture.menu);
        QVERIFY(fixture.menu.isVisible());
        QCOMPARE(folderState(fixture.test.folder.path()), before);
        QPointer<RecordWindow> closing(window);
        click(window, "closeButton");
        settle();
        // Runs the event loop once more, so the close's queued work is done before deferred
        // deletes are sent.
        QTest::qWait(0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(closing.isNull());
        QVERIFY(fixture.menu.isVisible());
        QCOMPARE(folderState(fixture.test.folder.path()), before);
        // Only reading took place: the history file the services name was never created.
        QVERIFY(!QFileInfo::exists(fixture.test.services.historyFile));
    }

    // Pressed again, the button brings back the open record; a practice screen closes it with the menu.
    void oneRecordAtATimeAndNoneOverPractice() {
        MenuFixture fixture({{QStringLiteral("Good morning.")}});
        QVERIFY(fixture.showMenu());
        QWidget* button = control(&fixture.menu, "recordButton");
        QTest::mousePress(button, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        // The second press must bring back the open record rather than make another.
        QTest::mousePress(button, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        settle();
        QCOMPARE(fixture.menu.findChildren<RecordWindow*>().size(), 1);
        QPointer<RecordWindow> record(openedScreen<RecordWindow>());
        QVERIFY(record);
        // Opening a practice screen hides the menu and deletes the record with it.
        QVERIFY(fixture.open<TypingScreen>("Image3"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(record.isNull());
        QVERIFY(!fixture.menu.isVisible());
    }
};

// Creates the QApplication that widget tests need and runs each private slot, each _data slot
// supplying its test's rows.
QTEST_MAIN(TestRecordWindow)
#include "test_record_window.moc"
