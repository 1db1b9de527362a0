/*
 * Runs the course tool's speak command in a temporary folder and checks the lesson file it writes.
 * Each test writes a plain-text course, calls speakIn with series, output and voice options, then
 * reads the result back with readLessonRows and playedRecording to compare lessons, sentences,
 * voice flags and recording lengths. The refusal tests list the folder's entries before and after
 * the run and require them equal, so a refused command must leave nothing behind. One runtime
 * serves every test. The force test also holds a SingleInstance lock on the runtime's folder so
 * that the tool sees the program as running.
 */
#include "content/lesson_file_counts.h"
#include "platform/single_instance.h"
#include "support/course_tool.h"
#include "support/tone_files.h"

#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cstdlib>
#include <span>

namespace {

// Sentences of growing length over two lessons, with the abbreviations and numbers a text holds.
const QByteArray courseText = "# Lesson 1\n"
                              "Yes.\n"
                              "Mr. Lee is here.\n"
                              "\n"
                              "She paid 3.5 dollars for a cup of tea in the U.S. last week.\n"
                              "On Sunday afternoons my brother and I usually walk to the old harbour, "
                              "where our grandparents still live in a small white house by the sea.\n";

// One row the lesson file should hold: the lesson the text puts the sentence in, and the sentence
// as stored.
struct Expected {
    int lesson;
    QString sentence;
};
// The blank line in courseText starts lesson 2, so its last two sentences belong there. The full
// stops in "Mr.", "3.5" and "U.S." must not end a sentence, or there would be more than four rows.
const QList<Expected> expectedRows{
    {1, "Yes."},
    {1, "Mr. Lee is here."},
    {2, "She paid 3.5 dollars for a cup of tea in the U.S. last week."},
    {2, "On Sunday afternoons my brother and I usually walk to the old harbour, where our grandparents still "
        "live in a small white house by the sea."},
};

// Reads the PCM bytes as 16-bit samples and returns the largest absolute value. The division drops
// an odd trailing byte. Taking abs of an int avoids overflowing on -32768. For example, samples
// {-4000, 2500} give 4000.
int peakOf(const DecodedAudio& audio) {
    const std::span<const qint16> samples(reinterpret_cast<const qint16*>(audio.pcm.constData()),
                                          size_t(audio.pcm.size()) / sizeof(qint16));
    int peak = 0;
    for (const qint16 sample : samples)
        peak = std::max(peak, std::abs(int(sample)));
    return peak;
}

} // namespace

class TestCourseSpeak : public QObject {
    Q_OBJECT
    PrivateRuntime runtime;

    // Puts the "speak" command in front, so each test passes only its options. The folder is
    // handed to run, and the relative names the tests use, such as course.txt and -o course.lsn,
    // rely on that.
    ToolRun speakIn(const QString& folder, const QStringList& arguments) {
        return runtime.run(QStringList{"speak"} + arguments, folder);
    }

private Q_SLOTS:

    void speaksEachSentenceAsARecordOfItsLesson() {
        QTemporaryDir folder;
        QVERIFY(writeFile(folder.filePath("course.txt"), courseText));
        const ToolRun run = speakIn(folder.path(), {"--series", "4002", "-o", "course.lsn", "course.txt"});
        QVERIFY2(run.exitCode == 0, qPrintable(run.errors));
        // The summary goes to standard output. Per-lesson progress goes to the errors stream, and
        // its last line names lesson 2 of 2.
        QVERIFY2(run.output.startsWith("course.lsn: 2 lessons, 4 sentences"), qPrintable(run.output));
        QVERIFY2(run.errors.contains("lesson 2/2: 4 sentences"), qPrintable(run.errors));

        const QList<LessonRow> rows = readLessonRows(folder.filePath("course.lsn"));
        QCOMPARE(rows.size(), expectedRows.size());
        // Each sentence in courseText is longer than the one before, so each recording must
        // outlast the previous one. Starting at 0 only asks the first recording to have some
        // length.
        qint64 shorterMs = 0;
        for (qsizetype index = 0; index < rows.size(); ++index) {
            QCOMPARE(rows[index].lesson, expectedRows[index].lesson);
            QCOMPARE(rows[index].sentence, expectedRows[index].sentence);
            // Without --male or --slow, every row must be marked normal speed and not male.
            QVERIFY(rows[index].normal && !rows[index].male);
            const DecodedAudio audio = playedRecording(rows[index].sound);
            QCOMPARE(audio.channelCount, 1);
            // Rejects a recording whose loudest sample stays at or below 3000, which catches
            // near-silence.
            QVERIFY2(peakOf(audio) > 3000, "the record is silent");
            QVERIFY2(audio.lengthMs() > shorterMs,
                     qPrintable(QStringLiteral("sentence %1 lasts %2 ms, the shorter one before it %3 ms")
                                    .arg(index + 1)
                                    .arg(audio.lengthMs())
                                    .arg(shorterMs)));
            shorterMs = audio.lengthMs();
        }
    }

    // --name gives the course its own name, kept in its file (blanks simplified), which `series` tells beside
    // the counts; without it the course has none.
    void aCourseKeepsTheNameGivenOnTheCommandLine() {
        QTemporaryDir folder;
        QVERIFY(writeFile(folder.filePath("course.txt"), "Good morning.\n"));
        // The name has a leading blank and two trailing blanks, which the stored name must lose.
        const ToolRun named = speakIn(folder.path(), {"--series", "4002", "-o", "newcon02.lsn", "--name",
                                                      u" 演示课程·日常英语  "_qs, "course.txt"});
        QVERIFY2(named.exitCode == 0, qPrintable(named.errors));
        QCOMPARE(
            readLessonFileCounts(folder.filePath("newcon02.lsn"), QStringLiteral(LEXORIN_LESSON_PASSWORD))
                ->courseName,
            u"演示课程·日常英语"_qs);
        // The series listing reads the folder and must show the stored name beside the file's
        // counts.
        const ToolRun listed = runtime.run({"series", "--folder", folder.path()}, folder.path());
        QVERIFY2(
            listed.output.contains(u"present: 1 lessons, 1 sentences (own course \"演示课程·日常英语\")"_qs),
            qPrintable(listed.output));
        // A second build from the same text without --name must store an empty name.
        QCOMPARE(speakIn(folder.path(), {"--series", "4002", "-o", "plain.lsn", "course.txt"}).exitCode, 0);
        QCOMPARE(readLessonFileCounts(folder.filePath("plain.lsn"), QStringLiteral(LEXORIN_LESSON_PASSWORD))
                     ->courseName,
                 QString());
    }

    void theSlowMaleVoiceIsMarkedAndTakesLonger() {
        QTemporaryDir folder;
        QVERIFY(writeFile(folder.filePath("course.txt"), "Good morning, Mr. Smith.\n"));
        // Uses the --series=CODE form here and the two-word form below; both must be accepted.
        QCOMPARE(
            speakIn(folder.path(), {"--series=4002", "-o", "normal.lsn", "--male", "course.txt"}).exitCode,
            0);
        const ToolRun slow =
            speakIn(folder.path(), {"--series", "4002", "-o", "slow.lsn", "--male", "--slow", "course.txt"});
        QVERIFY2(slow.exitCode == 0, qPrintable(slow.errors));
        const LessonRow normal = readLessonRows(folder.filePath("normal.lsn")).value(0);
        const LessonRow slower = readLessonRows(folder.filePath("slow.lsn")).value(0);
        // The normal flag tells normal speed from slow; both files must keep the male flag.
        QVERIFY(normal.normal && normal.male);
        QVERIFY(!slower.normal && slower.male);
        QCOMPARE(slower.sentence, QString("Good morning, Mr. Smith."));
        const qint64 normalMs = playedRecording(normal.sound).lengthMs();
        // Integer arithmetic sets the bar at a quarter longer. A 2000 ms normal recording means
        // the slow one must exceed 2500 ms.
        QVERIFY2(playedRecording(slower.sound).lengthMs() > normalMs * 5 / 4,
                 qPrintable(QStringLiteral("slow %1 ms, normal %2 ms")
                                .arg(playedRecording(slower.sound).lengthMs())
                                .arg(normalMs)));
    }

    // Characters with a clear typed form get it, control characters go, what remains is told, and a
    // sentence too long to practise is split at its punctuation.
    void keepsEverySentenceTypeableAndPractisable() {
        QTemporaryDir folder;
        QString clause = QStringLiteral("and then we walked along the river for a while");
        // The clause is 46 characters. Nine of them joined by ", " (8 × 2) make 430, and "First "
        // and the final full stop bring the sentence to 437. That matches the count the tool must
        // report.
        QStringList clauses(9, clause);
        const QString longSentence = QStringLiteral("First ") + clauses.join(QStringLiteral(", ")) + u'.';
        QVERIFY(
            writeFile(folder.filePath("course.txt"), (u"Add ½ cup at 30℃, 3×4 times. Anna，and Tom agreed.\n"
                                                      u"Ring\x07 the bell\x1B[0m now. It costs £5.\n"_qs +
                                                      longSentence + u'\n')
                                                         .toUtf8()));
        const ToolRun run = speakIn(folder.path(), {"--series", "4002", "-o", "course.lsn", "course.txt"});
        QVERIFY2(run.exitCode == 0, qPrintable(run.errors));
        QStringList sentences;
        for (const LessonRow& row : readLessonRows(folder.filePath("course.lsn")))
            sentences.append(row.sentence);
        // The expected first four rows: ½ becomes 1/2, ℃ becomes " degrees C", × becomes x, and
        // the full-width comma becomes ", ". The BEL and ESC control characters are removed,
        // leaving "[0m". £ stays and is only reported.
        QCOMPARE(sentences.mid(0, 4),
                 (QStringList{"Add 1/2 cup at 30 degrees C, 3x4 times.", "Anna, and Tom agreed.",
                              "Ring the bell[0m now.", u"It costs £5."_qs}));
        // Joining the pieces with one space gives the long sentence back. So the cut falls after a
        // comma, and only the blank that followed it is lost.
        QCOMPARE(sentences.mid(4).join(u' '), longSentence);
        QCOMPARE(sentences.size(), 4 + 2);
        for (const QString& sentence : sentences)
            QVERIFY2(sentence.size() <= 400, qPrintable(sentence));
        // The £ sits on the text's second line, so the report names course.txt:2.
        QVERIFY2(run.output.contains(u"check course.txt:2: no keyboard types £"_qs), qPrintable(run.output));
        QVERIFY2(run.output.contains("check course.txt:3: 437 characters, split into 2 sentences"),
                 qPrintable(run.output));
    }

    // Each row pairs the arguments with the message the errors stream must contain.
    void refusesWhatItMustNotWrite_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("told");
        // clang-format off
        QTest::newRow("no series") << QStringList{"-o", "x.lsn", "course.txt"} << "speak needs --series CODE";
        QTest::newRow("unknown series") << QStringList{"--series", "7777", "-o", "x.lsn", "course.txt"}
                                        << "'7777' is not a series code";
        QTest::newRow("both voices") << QStringList{"--series", "4002", "--male", "--female", "-o", "x.lsn",
                                                    "course.txt"}
                                     << "speak takes --female or --male, not both";
        QTest::newRow("no text") << QStringList{"--series", "4002", "-o", "x.lsn", "missing.txt"}
                                 << "missing.txt: cannot read";
        QTest::newRow("no English") << QStringList{"--series", "4002", "-o", "x.lsn", "chinese.txt"}
                                    << "chinese.txt: no sentence with English text";
        QTest::newRow("wrong heading") << QStringList{"--series", "4002", "-o", "x.lsn", "headings.txt"}
                                       << "headings.txt:3: this heading starts lesson 2, not 4";
        QTest::newRow("existing file") << QStringList{"--series", "4002", "-o", "chinese.txt", "course.txt"}
                                       << "chinese.txt: already exists; use --force to replace it";
        // clang-format on
    }
    // Every case sees the same three files. chinese.txt holds no English text. headings.txt jumps
    // from lesson 1 to a lesson 4 heading on its third line. The "existing file" case points -o at
    // chinese.txt.
    void refusesWhatItMustNotWrite() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, told);
        QTemporaryDir folder;
        QVERIFY(writeFile(folder.filePath("course.txt"), courseText));
        QVERIFY(writeFile(folder.filePath("chinese.txt"), QStringLiteral("第一课\n你好。\n").toUtf8()));
        QVERIFY(writeFile(folder.filePath("headings.txt"), "# Lesson 1\nOne.\n# Lesson 4\nFour.\n"));
        const QStringList before = entriesOf(folder.path());
        const ToolRun run = speakIn(folder.path(), arguments);
        QVERIFY(run.exitCode != 0);
        QVERIFY2(run.errors.contains(told), qPrintable(run.errors));
        // A refused command must not create, remove or rename anything in the folder.
        QCOMPARE(entriesOf(folder.path()), before);
    }

    void replacesOnlyWhenForcedAndNeverWhileTheProgramRuns() {
        QTemporaryDir folder;
        QVERIFY(writeFile(folder.filePath("course.txt"), "One.\n\nTwo.\n"));
        const QStringList arguments{"--series", "4002", "-o", "course.lsn", "course.txt"};
        QCOMPARE(speakIn(folder.path(), arguments).exitCode, 0);
        // The text now has one sentence, so a replaced course.lsn would hold 1 row where the first
        // build wrote 2.
        QVERIFY(writeFile(folder.filePath("course.txt"), "One.\n"));
        {
            // The block limits the lock to the refused run; the forced run below is expected to
            // succeed once it has ended.
            SingleInstance program(runtime.folder.path());
            QVERIFY(program.acquire());
            // Even with --force, the tool must exit with 1 and name the running program.
            const ToolRun running = speakIn(folder.path(), arguments + QStringList{"--force"});
            QCOMPARE(running.exitCode, 1);
            QVERIFY2(running.errors.contains("Lexorin is running"), qPrintable(running.errors));
        }
        // The refused run left the earlier two-row file in place.
        QCOMPARE(readLessonRows(folder.filePath("course.lsn")).size(), 2);
        const ToolRun forced = speakIn(folder.path(), arguments + QStringList{"--force"});
        QVERIFY2(forced.exitCode == 0, qPrintable(forced.errors));
        QCOMPARE(readLessonRows(folder.filePath("course.lsn")).size(), 1);
        // After a forced replace, only the text and the lesson file remain, with no work folder
        // beside them.
        QCOMPARE(entriesOf(folder.path()), (QStringList{"course.lsn", "course.txt"}));
    }
};

// Creates a main that runs each private slot in order without a GUI application.
QTEST_GUILESS_MAIN(TestCourseSpeak)
#include "test_course_speak.moc"
