/*
 * Tests reading and writing encrypted SQLite lesson files. writeLessonFile and LessonFileWriter
 * store rows in table awaytable under a password; LessonDatabase opens them, walks their 1-based
 * records and finds the record span of one lesson. readLessonFileCounts reads a file's course name
 * and sentence count. Each test works in its own ProgramFolder, openLessonDatabase reports a
 * LessonFileError, and after any error the database stays closed with no records. makeDatabase
 * builds files straight through the engine when a test needs a layout the writer never makes.
 */
#include "content/lesson_database.h"
#include "content/lesson_file_counts.h"
#include "content/lesson_file_writer.h"
#include "content/sqlite_library.h"
#include "settings/number_text.h"
#include "support/program_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTest>

namespace {

// Mixes Chinese characters and a blank, so the key must pass through as UTF-8; one test appends a
// blank to get a wrong password.
const QString password = QStringLiteral("test 密码");

// One row per entry of lessons; each sentence names its position so a test can tell where it stands.
QList<LessonRow> rowsOf(const QList<int>& lessons) {
    QList<LessonRow> rows;
    for (int lesson : lessons) {
        // Positions count from 1, matching record numbers.
        const int position = int(rows.size()) + 1;
        // Flags and sound follow the position: normal on even positions, male on multiples of 3,
        // and position × 10 bytes of the position's value; position 3 gives normal false, male
        // true and 30 bytes of 3.
        rows.append({lesson, QStringLiteral("sentence %1").arg(position), position % 2 == 0,
                     position % 3 == 0, QByteArray(position * 10, char(position))});
    }
    return rows;
}

QString writeFile(const ProgramFolder& folder, const QList<LessonRow>& rows,
                  const QString& name = QStringLiteral("myaway.lsn")) {
    const QString path = folder.filePath(name);
    QString error;
    // Only warns and still returns the path, so a failed write shows up later as an open error.
    if (!writeLessonFile(path, password, rows, &error))
        qWarning("%s", qPrintable(error));
    return path;
}

// A keyed database made directly with the engine, for files the writer would never produce.
void makeDatabase(const QString& path, const QByteArray& key, const char* sql) {
    sqlite3* db = nullptr;
    sqlite().open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                     nullptr);
    // An empty key leaves the database unencrypted; engine errors are not checked.
    if (!key.isEmpty())
        sqlite().key(db, key.constData(), int(key.size()));
    sqlite().exec(db, sql, nullptr, nullptr, nullptr);
    sqlite().close(db);
}

void truncate(const QString& path, qint64 size) {
    QFile file(path);
    file.open(QIODevice::ReadWrite);
    file.resize(size);
}

} // namespace

class TestLessonDatabase : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Lesson n runs from its first record to the record before lesson n+1 starts, and the last
    // lesson ends at recordCount. With {1,1,1,2,2,3,3,3}, lesson 2 gives 4..5, and lesson 3 with a
    // count of 7 gives 6..7. numberFromText reads the three texts and accepts leading blanks.
    void findsLessonRange_data() {
        QTest::addColumn<QList<int>>("lessons");
        QTest::addColumn<QString>("lessonBox");
        QTest::addColumn<QString>("lessonCount");
        QTest::addColumn<QString>("recordCount");
        QTest::addColumn<int>("firstRecord");
        QTest::addColumn<int>("lastRecord");

        const QList<int> oneLesson(15, 1);
        const QList<int> three{1, 1, 1, 2, 2, 3, 3, 3};
        const QList<int> five{1, 1, 2, 2, 2, 3, 4, 4, 4, 4, 5, 5};
        // clang-format off
        QTest::newRow("series of one lesson") << oneLesson << "1" << "1" << "15" << 1 << 15;
        QTest::newRow("lesson 1 of several") << three << "1" << "3" << "8" << 1 << 3;
        QTest::newRow("last lesson") << three << "3" << "3" << "8" << 6 << 8;
        QTest::newRow("last lesson ends at the series count") << three << "3" << "3" << "7" << 6 << 7;
        QTest::newRow("middle lesson") << three << "2" << "3" << "8" << 4 << 5;
        QTest::newRow("middle lesson of one sentence") << five << "3" << "5" << "12" << 6 << 6;
        QTest::newRow("lesson box with a leading blank") << five << " 4" << "5" << "12" << 7 << 10;
        QTest::newRow("counts with leading blanks") << five << "5" << " 5" << " 12" << 11 << 12;
        // clang-format on
        // Departures: the range never runs past the file, and never ends before it starts.
        // clang-format off
        QTest::newRow("series count above the rows") << oneLesson << "1" << "1" << "20" << 1 << 15;
        // A count of 4 would end lesson 3 before its first record, 6, so the range runs to the
        // last record instead.
        QTest::newRow("series count before the last lesson") << three << "3" << "3" << "4" << 6 << 8;
        // With no lesson 2 to end it, lesson 1 runs to the last record.
        QTest::newRow("lesson 1 without a lesson 2") << QList<int>{1, 1, 1} << "1" << "4" << "3" << 1 << 3;
        // clang-format on
    }
    void findsLessonRange() {
        QFETCH(QList<int>, lessons);
        QFETCH(QString, lessonBox);
        QFETCH(QString, lessonCount);
        QFETCH(QString, recordCount);
        QFETCH(int, firstRecord);
        QFETCH(int, lastRecord);
        ProgramFolder folder;
        LessonDatabase database;
        QCOMPARE(database.openLessonDatabase(writeFile(folder, rowsOf(lessons)), password),
                 LessonFileError::None);
        const std::optional<LessonRange> range = database.findLessonRange(
            numberFromText(lessonBox), numberFromText(lessonCount), numberFromText(recordCount));
        QVERIFY(range.has_value());
        QCOMPARE(range->firstRecord, firstRecord);
        QCOMPARE(range->lastRecord, lastRecord);
        // A found range also moves the current record to its first record.
        QCOMPARE(database.currentRecord(), firstRecord);
        QCOMPARE(database.sentence(), QStringLiteral("sentence %1").arg(firstRecord));
    }

    // Lessons that are 0, negative, fractional, empty or above the lesson count are not found; a
    // lesson count of 1 rules out lesson 2.
    void lessonWithoutRecordsIsNotFound_data() {
        QTest::addColumn<QList<int>>("lessons");
        QTest::addColumn<QString>("lessonBox");
        QTest::addColumn<QString>("lessonCount");
        const QList<int> three{1, 1, 2, 2, 3, 3};
        // clang-format off
        QTest::newRow("lesson 0") << three << "0" << "3";
        QTest::newRow("above the lesson count") << three << "4" << "3";
        QTest::newRow("empty lesson box") << three << "" << "3";
        QTest::newRow("fraction") << three << "2.5" << "3";
        QTest::newRow("negative") << three << "-1" << "3";
        QTest::newRow("series of one lesson") << QList<int>(6, 1) << "2" << "1";
        // clang-format on
    }
    void lessonWithoutRecordsIsNotFound() {
        QFETCH(QList<int>, lessons);
        QFETCH(QString, lessonBox);
        QFETCH(QString, lessonCount);
        ProgramFolder folder;
        LessonDatabase database;
        QCOMPARE(database.openLessonDatabase(writeFile(folder, rowsOf(lessons)), password),
                 LessonFileError::None);
        // Moved off record 1 first, so the last check shows a failed search leaves the current
        // record where it was.
        database.goToRecord(4);
        QVERIFY(!database.findLessonRange(numberFromText(lessonBox), numberFromText(lessonCount),
                                          lessons.size()));
        QCOMPARE(database.currentRecord(), 4);
    }

    void stepsThroughTheRecords() {
        ProgramFolder folder;
        LessonDatabase database;
        QCOMPARE(database.openLessonDatabase(writeFile(folder, rowsOf({1, 1, 2, 2, 2})), password),
                 LessonFileError::None);
        QCOMPARE(database.recordCount(), 5);
        QCOMPARE(database.currentRecord(), 1);
        QCOMPARE(database.sentence(), QString("sentence 1"));
        database.goToRecord(3);
        QCOMPARE(database.sentence(), QString("sentence 3"));
        QVERIFY(database.nextRecord());
        QCOMPARE(database.sentence(), QString("sentence 4"));
        QVERIFY(database.nextRecord());
        QCOMPARE(database.currentRecord(), 5);
        // At the last record nextRecord returns false and stays put.
        QVERIFY(!database.nextRecord());
        QCOMPARE(database.currentRecord(), 5);
        QCOMPARE(database.sentence(), QString("sentence 5"));
        // goToRecord clamps into 1..recordCount: 0 gives 1, 99 gives 5.
        database.goToRecord(0);
        QCOMPARE(database.currentRecord(), 1);
        database.goToRecord(99);
        QCOMPARE(database.currentRecord(), 5);
        // Each lesson appears once, here from five rows.
        QCOMPARE(database.lessonNumbers(), (QList<int>{1, 2}));
    }

    void readsEveryField() {
        const QByteArray sound = QByteArrayLiteral("ID3\x00\xff\xfb\x90\x00 bytes");
        // Quotes, Chinese text, a null sentence, empty sound and a 70000-byte sound with a zero
        // byte must all come back unchanged.
        const QList<LessonRow> rows{
            {1, QStringLiteral("He said, \"It's 5 o'clock.\""), true, false, sound},
            {1, QStringLiteral("短句 with Chinese"), false, true, QByteArray()},
            {2, QString(), true, true, QByteArray(70000, 'x')},
        };
        ProgramFolder folder;
        LessonDatabase database;
        QCOMPARE(database.openLessonDatabase(writeFile(folder, rows), password), LessonFileError::None);
        for (const LessonRow& row : rows) {
            QCOMPARE(database.fieldValue("lesson"), QVariant(row.lesson));
            QCOMPARE(database.fieldValue("sentence"), QVariant(row.sentence));
            QCOMPARE(database.fieldValue("normal"), QVariant(row.normal));
            QCOMPARE(database.fieldValue("male"), QVariant(row.male));
            QCOMPARE(database.sound(), row.sound);
            QCOMPARE(database.sentence(), row.sentence);
            QCOMPARE(database.normal(), row.normal);
            database.nextRecord();
        }
        // Field names must match exactly: a differently cased name and the engine's rowid both
        // give an invalid QVariant.
        QVERIFY(!database.fieldValue("Lesson").isValid());
        QVERIFY(!database.fieldValue("rowid").isValid());
        // After closing, every field reads as invalid.
        database.closeLessonDatabase();
        QVERIFY(!database.isOpen());
        QVERIFY(!database.fieldValue("sentence").isValid());
    }

    void leavesTheFileUnchangedAndKeepsWritersOut() {
        ProgramFolder folder;
        const QString path = writeFile(folder, rowsOf({1, 1, 2}));
        const QByteArray before = folder.content("myaway.lsn");
        {
            LessonDatabase database;
            QCOMPARE(database.openLessonDatabase(path, password), LessonFileError::None);
            // Lesson 2 of rows {1, 1, 2} is record 3, which becomes current.
            QVERIFY(database.findLessonRange(2, 2, 3));

            sqlite3* writer = nullptr;
            sqlite().open_v2(QFile::encodeName(path).constData(), &writer,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
            sqlite().key(writer, password.toUtf8().constData(), int(password.toUtf8().size()));
            // A zero busy timeout makes the locked file fail at once, so the open database must
            // keep this writer out.
            sqlite().busy_timeout(writer, 0);
            QCOMPARE(sqlite().exec(writer, "DELETE FROM awaytable", nullptr, nullptr, nullptr), SQLITE_BUSY);
            sqlite().close(writer);
            // The record read before the failed delete is still there.
            QCOMPARE(database.sentence(), QString("sentence 3"));
        }
        // Compared after the database is destroyed: reading changed no byte of the file.
        QCOMPARE(folder.content("myaway.lsn"), before);
    }

    void reportsFilesItCannotOpen_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<LessonFileError>("error");
        // clang-format off
        QTest::newRow("missing file") << "missing" << LessonFileError::Missing;
        QTest::newRow("folder") << "folder" << LessonFileError::Missing;
        QTest::newRow("wrong password") << "wrong password" << LessonFileError::WrongPassword;
        QTest::newRow("truncated inside a page") << "truncated inside a page" << LessonFileError::NotALessonFile;
        QTest::newRow("truncated to whole pages") << "truncated to whole pages" << LessonFileError::NotALessonFile;
        QTest::newRow("empty file") << "empty" << LessonFileError::NotALessonFile;
        QTest::newRow("text file") << "text" << LessonFileError::NotALessonFile;
        QTest::newRow("random bytes in 512-byte blocks, not whole pages")
            << "noise" << LessonFileError::NotALessonFile;
        QTest::newRow("unencrypted database") << "unencrypted" << LessonFileError::NotALessonFile;
        QTest::newRow("table without the fields") << "other fields" << LessonFileError::NotALessonFile;
        QTest::newRow("no lesson table") << "no table" << LessonFileError::MissingTable;
        // clang-format on
    }
    // Each kind builds one bad file at myaway.lsn, then every kind faces the same checks.
    void reportsFilesItCannotOpen() {
        QFETCH(QString, kind);
        QFETCH(LessonFileError, error);
        ProgramFolder folder;
        const QString path = folder.filePath("myaway.lsn");
        QString openWith = password;
        // The last recording fills the last pages, so a cut there spares every page the lesson column uses.
        const QList<LessonRow> rows = rowsOf(QList<int>(40, 1) + QList<int>(40, 2))
                                      << LessonRow{2, "long", true, true, QByteArray(60000, 'z')};
        if (kind == "folder") {
            QVERIFY(QDir(folder.path()).mkdir("myaway.lsn"));
        } else if (kind == "wrong password") {
            writeFile(folder, rows);
            // A trailing blank makes a different key.
            openWith = "test 密码 ";
        } else if (kind == "truncated inside a page") {
            writeFile(folder, rows);
            // Removes 8192 bytes plus 100, so the file ends inside a page; the next kind removes
            // exactly 8192 and keeps whole pages.
            truncate(path, QFileInfo(path).size() - 8192 - 100);
        } else if (kind == "truncated to whole pages") {
            writeFile(folder, rows);
            truncate(path, QFileInfo(path).size() - 8192);
        } else if (kind == "empty") {
            folder.putFile("myaway.lsn", "");
        } else if (kind == "noise") {
            // 9 × 512 = 4608 random bytes from a fixed seed.
            QByteArray noise(9 * 512, Qt::Uninitialized);
            QRandomGenerator(12).fillRange(reinterpret_cast<quint32*>(noise.data()), noise.size() / 4);
            folder.putFile("myaway.lsn", noise);
        } else if (kind == "text") {
            folder.putFile("myaway.lsn", "lesson\tsentence\n1\tHello.\n");
        } else if (kind == "unencrypted") {
            // Right table and columns but no key still counts as not a lesson file rather than a
            // wrong password.
            makeDatabase(path, {}, "CREATE TABLE awaytable (lesson, sentence, normal, male, sound)");
        } else if (kind == "other fields") {
            // Right key and table name, wrong columns.
            makeDatabase(path, password.toUtf8(), "CREATE TABLE awaytable (lesson, text)");
        } else if (kind == "no table") {
            // Right key and columns under another table name gives MissingTable.
            makeDatabase(path, password.toUtf8(),
                         "CREATE TABLE lessons (lesson, sentence, normal, male, sound)");
        }
        LessonDatabase database;
        QCOMPARE(database.openLessonDatabase(path, openWith), error);
        // Every failure leaves the database closed, empty and unsearchable, with a message that
        // never shows the password.
        QVERIFY(!database.isOpen());
        QCOMPARE(database.recordCount(), 0);
        QVERIFY(!database.findLessonRange(1, 2, 80));
        QVERIFY(!database.fieldValue("sentence").isValid());
        QVERIFY(!lessonFileErrorMessage(error).isEmpty());
        QVERIFY(!lessonFileErrorMessage(error).contains(password));
    }

    void settingOverridesThePassword() {
        ProgramFolder folder;
        // With no setting, the password is the built-in LEXORIN_LESSON_PASSWORD.
        QCOMPARE(lessonFilePassword(folder.settings), QStringLiteral(LEXORIN_LESSON_PASSWORD));
        QString error;
        QVERIFY2(writeLessonFile(folder.filePath("default.lsn"), lessonFilePassword(folder.settings),
                                 rowsOf({1}), &error),
                 qPrintable(error));
        // A saved password replaces it, so the file keyed with the built-in one now reports
        // WrongPassword.
        folder.settings.saveSetting("lessonfiles", "password", password);
        QCOMPARE(lessonFilePassword(folder.settings), password);
        LessonDatabase database;
        QCOMPARE(
            database.openLessonDatabase(writeFile(folder, rowsOf({1})), lessonFilePassword(folder.settings)),
            LessonFileError::None);
        QCOMPARE(
            database.openLessonDatabase(folder.filePath("default.lsn"), lessonFilePassword(folder.settings)),
            LessonFileError::WrongPassword);
        // An empty setting falls back to the built-in password.
        folder.settings.saveSetting("lessonfiles", "password", "");
        QCOMPARE(
            database.openLessonDatabase(folder.filePath("default.lsn"), lessonFilePassword(folder.settings)),
            LessonFileError::None);
    }

    void writerNeverReplacesAFile() {
        ProgramFolder folder;
        folder.putFile("myaway.lsn", "someone else's file");
        QString error;
        // Writing to a path that exists fails, names the file, keeps its content and leaves no
        // other file, hidden ones included.
        QVERIFY(!writeLessonFile(folder.filePath("myaway.lsn"), password, rowsOf({1}), &error));
        QVERIFY(error.contains("myaway.lsn"));
        QCOMPARE(folder.content("myaway.lsn"), QByteArray("someone else's file"));
        QCOMPARE(folder.files(), QStringList{"myaway.lsn"});
        QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList{"myaway.lsn"});
    }

    // A course is written row by row; one left unfinished leaves nothing behind.
    void writerTakesRowsOneByOneAndKeepsOnlyAFinishedFile() {
        ProgramFolder folder;
        {
            // The file exists while unfinished, so its absence after the block shows the destroyed
            // writer removed it.
            LessonFileWriter unfinished(folder.filePath("half.lsn"), password);
            QVERIFY(unfinished.add(rowsOf({1}).first()));
            QVERIFY(QFileInfo::exists(folder.filePath("half.lsn")));
        }
        QVERIFY(!QFileInfo::exists(folder.filePath("half.lsn")));

        LessonFileWriter writer(folder.filePath("myaway.lsn"), password);
        for (const LessonRow& row : rowsOf({1, 1, 2}))
            QVERIFY2(writer.add(row), qPrintable(writer.error()));
        // Only finish yields a complete course, which opens with three records.
        QVERIFY2(writer.finish(), qPrintable(writer.error()));
        LessonDatabase database;
        QCOMPARE(database.openLessonDatabase(folder.filePath("myaway.lsn"), password), LessonFileError::None);
        QCOMPARE(database.recordCount(), 3);
        database.goToRecord(3);
        QCOMPARE(database.sentence(), QString("sentence 3"));
    }

    // A course named by its learner keeps the name in a table of its own; a reader of the lesson table reads
    // the file as before, and a file without the table has no name.
    void aCourseKeepsTheNameItWasGiven_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("named") << u"我的新概念 Book 2"_qs;
        QTest::newRow("unnamed") << QString();
    }
    void aCourseKeepsTheNameItWasGiven() {
        QFETCH(QString, name);
        ProgramFolder folder;
        LessonFileWriter writer(folder.filePath("myaway.lsn"), password);
        for (const LessonRow& row : rowsOf({1, 2}))
            QVERIFY2(writer.add(row), qPrintable(writer.error()));
        // An empty name reads back empty from both LessonDatabase and readLessonFileCounts.
        QVERIFY2(writer.finish(name), qPrintable(writer.error()));
        LessonDatabase database;
        QCOMPARE(database.openLessonDatabase(folder.filePath("myaway.lsn"), password), LessonFileError::None);
        QCOMPARE(database.courseName(), name);
        QCOMPARE(database.recordCount(), 2);
        QCOMPARE(database.lessonNumbers(), (QList<int>{1, 2}));
        // Reads name and sentence count without opening a LessonDatabase.
        const std::optional<LessonFileCounts> counts =
            readLessonFileCounts(folder.filePath("myaway.lsn"), password);
        QVERIFY(counts);
        QCOMPARE(counts->courseName, name);
        QCOMPARE(counts->sentenceCount, 2);
    }

    void writerPutsSmallColumnsBeforeTheBlob() {
        ProgramFolder folder;
        const QString path = writeFile(folder, rowsOf({1, 2}));
        // Writing left only the finished file behind.
        QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList{"myaway.lsn"});
        sqlite3* db = nullptr;
        sqlite().open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite().key(db, password.toUtf8().constData(), int(password.toUtf8().size()));
        sqlite3_stmt* columns = nullptr;
        sqlite().prepare_v2(db, "PRAGMA table_info(awaytable)", -1, &columns, nullptr);
        QStringList names;
        while (sqlite().step(columns) == SQLITE_ROW)
            names.append(QString::fromUtf8(reinterpret_cast<const char*>(sqlite().column_text(columns, 1))));
        sqlite().finalize(columns);
        sqlite().close(db);
        // The sound blob comes last, after the small columns.
        QCOMPARE(names, (QStringList{"lesson", "sentence", "normal", "male", "sound"}));
    }

    // The lessons are read through the lesson index where a file has one; records keep their stored order
    // either way, even in a file whose lessons are out of order.
    void storedOrderHoldsWithAndWithoutTheLessonIndex_data() {
        QTest::addColumn<bool>("indexed");
        // clang-format off
        QTest::newRow("with the lesson index") << true;
        QTest::newRow("without it") << false;
        // clang-format on
    }
    void storedOrderHoldsWithAndWithoutTheLessonIndex() {
        QFETCH(bool, indexed);
        ProgramFolder folder;
        // Lessons 2, 1, 1, 2 are stored out of lesson order.
        const QString path = writeFile(folder, rowsOf({2, 1, 1, 2}));
        // Drops the index the writer made, through a keyed connection.
        if (!indexed)
            makeDatabase(path, password.toUtf8(), "DROP INDEX awaytable_lesson");
        LessonDatabase database;
        QCOMPARE(database.openLessonDatabase(path, password), LessonFileError::None);
        QList<int> lessons;
        QStringList sentences;
        database.goToRecord(1);
        // The do-while reads record 1 before the first nextRecord, so all four records are read.
        do {
            lessons << database.fieldValue("lesson").toInt();
            sentences << database.sentence();
        } while (database.nextRecord());
        // Records follow stored order, not lesson order, with or without the index.
        QCOMPARE(lessons, (QList<int>{2, 1, 1, 2}));
        QCOMPARE(sentences, (QStringList{"sentence 1", "sentence 2", "sentence 3", "sentence 4"}));
    }
};

QTEST_GUILESS_MAIN(TestLessonDatabase)
#include "test_lesson_database.moc"
