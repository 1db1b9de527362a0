/*
 * Checks that choosing a series stores the lesson and sentence counts of the file actually placed
 * under the settings keys lessonnum and reccnt, rather than the catalogue's figures where the two
 * differ. Confirming a selection, the fallback swap and the opening of each practice screen are
 * checked in turn. Course files are written with chosen lesson sizes, so their counts can be told
 * apart from the catalogue's.
 */
#include "content/lesson_file_writer.h"
#include "library/selection_options.h"
#include "library/series_selection.h"
#include "library/series_swap.h"
#include "practice/dictation_screen.h"
#include "practice/follow_reading_screen.h"
#include "practice/typing_screen.h"
#include "support/lesson_fixture.h"
#include "support/practice_fixture.h"
#include "support/program_folder.h"

#include <QTest>

namespace {

// A lesson file of the given lesson sizes under the name, in the program folder.
void writeCourse(ProgramFolder& folder, const QString& name, const QList<int>& sentencesPerLesson) {
    QList<LessonRow> rows;
    for (qsizetype lesson = 0; lesson < sentencesPerLesson.size(); ++lesson) {
        // Lessons are numbered from 1, and so are the sentences within each lesson. Each row
        // carries the fixture sound for its lesson and sentence.
        for (int sentence = 1; sentence <= sentencesPerLesson[lesson]; ++sentence)
            rows.append({int(lesson) + 1, QStringLiteral("Sentence %1.").arg(sentence), true, true,
                         fixtureSound(int(lesson) + 1, sentence)});
    }
    QVERIFY(writeLessonFile(folder.filePath(name), QStringLiteral(LEXORIN_LESSON_PASSWORD), rows));
}

QStringList publishedCounts(const ProgramFolder& folder) {
    return {folder.settings.getSetting("lessonnum", "1"), folder.settings.getSetting("reccnt", "1")};
}

// The practice screen opened on an active file of 2 and 3 sentences, while the settings still hold the
// catalogue's counts: the lesson-number limit it shows and the counts it leaves in the settings.
template <typename Screen> QStringList openedOnOwnCourse(const char* limitLabel) {
    PracticeFixture<Screen> screen(numberedLessons({2, 3}));
    // The catalogue's 6 lessons and 66 sentences are stored first, so the test can see whether
    // opening replaces them with the file's 2 lessons and 5 sentences.
    screen.store("lessonnum", "1", "6");
    screen.store("reccnt", "1", "66");
    screen.open();
    return {screen.label(limitLabel), screen.setting("lessonnum", "1"), screen.setting("reccnt", "1")};
}

} // namespace

class TestSeriesCounts : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void confirmingPublishesTheFilesCounts_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QList<int>>("lessons");
        QTest::addColumn<QStringList>("published");
        // clang-format off
        QTest::newRow("own course") << "4002" << "newcon02.lsn" << QList<int>{2, 3} << QStringList{"2", "5"};
        QTest::newRow("as catalogued") << "90001" << "90001.lsn" << QList<int>{15} << QStringList{"1", "15"};
        // clang-format on
    }
    void confirmingPublishesTheFilesCounts() {
        QFETCH(QString, code);
        QFETCH(QString, file);
        QFETCH(QList<int>, lessons);
        QFETCH(QStringList, published);
        ProgramFolder folder;
        writeCourse(folder, file, lessons);
        SeriesSelection selection(folder.path(), folder.settings);
        QVERIFY(selection.confirm(*SelectionOptions::forSeries(code)));
        // After confirming, the chosen file has taken the active name and is the only file in the
        // folder.
        QCOMPARE(folder.files(), QStringList{"myaway.lsn"});
        QCOMPARE(folder.settings.getSetting("chooselesson", "1"), code);
        QCOMPARE(publishedCounts(folder), published);
    }

    void theFallbackSeriesPublishesItsFilesCounts() {
        ProgramFolder folder;
        writeCourse(folder, "newcon01.lsn", {4, 1, 2});
        // 1001 is stored but its file is missing, so libtomyaway falls back to 4001. That file
        // holds 3 lessons and 4+1+2 = 7 sentences.
        folder.settings.saveSetting("chooselesson", "1", "1001");
        SeriesSwap swap(folder.path(), folder.settings);
        QVERIFY(swap.libtomyaway());
        QCOMPARE(folder.files(), QStringList{"myaway.lsn"});
        QCOMPARE(folder.settings.getSetting("chooselesson", "1"), QString("4001"));
        QCOMPARE(publishedCounts(folder), (QStringList{"3", "7"}));
    }

    void practiceScreensShowAndStoreTheFilesCounts() {
        QCOMPARE(openedOnOwnCourse<FollowReadingScreen>(FollowReadingControls::lessonRange),
                 (QStringList{"(1-2)", "2", "5"}));
        QCOMPARE(openedOnOwnCourse<TypingScreen>(TypingControls::lessonRange),
                 (QStringList{"(1-2)", "2", "5"}));
        QCOMPARE(openedOnOwnCourse<DictationScreen>(DictationControls::lessonRange),
                 (QStringList{"(1-2)", "2", "5"}));
    }
};

QTEST_MAIN(TestSeriesCounts)
#include "test_series_counts.moc"
