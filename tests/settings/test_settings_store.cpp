/*
 * Tests SettingsStore, which keeps string values under a section and key in an ini file, together
 * with the helpers that build per-series and per-lesson keys from the chosen series code. Each
 * test starts from a removed file in one temporary folder. The tests check that values read back
 * from the same store and from a fresh store on a copy of the file. They also check that each save
 * reaches the disk at once and reports whether it did, and that an unwritable or damaged file
 * leaves the store usable in memory. Lesson values kept under an older key form must still be
 * found.
 */
#include "settings/setting_keys.h"
#include "settings/settings_store.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestSettingsStore : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    // Every test in this class uses this one path inside the temporary folder, which lives as long
    // as the test object.
    QString iniFile() const { return dir.filePath("Lexorin.ini"); }

private Q_SLOTS:
    // init runs before each test function and before each data row, so every case begins without a
    // settings file.
    void init() { QFile::remove(iniFile()); }

    void readBeforeAnyWriteIsEmpty() {
        SettingsStore store(iniFile());
        // A section and key that were never saved read as an empty string, not as an error.
        QCOMPARE(store.getSetting("readtimes", "40013"), QString());
        QVERIFY(store.getSetting("readtimes", "40013").isEmpty());
    }

    void valuesRoundTrip_data() {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        // clang-format off
        QTest::newRow("sign-blank number") << "readtimes" << "40013" << " 3";
        QTest::newRow("comma") << "readlesson" << "4001" << "1,5";
        QTest::newRow("empty value") << "typerecond" << "1" << "";
        QTest::newRow("chinese text") << "listenlesson" << "1001" << "成绩不佳,应该先练练打字。";
        // A key holding a blank, which is the older per-lesson form, must pass through the ini
        // format unchanged. So must values with blanks at either end, quotes, semicolons, commas
        // and Chinese text.
        QTest::newRow("key with a blank") << "listentimes" << "4001 3" << " 1";
        QTest::newRow("quotes and semicolon") << "readlesson" << "90001" << "\"a\";b=c";
        QTest::newRow("leading and trailing blanks") << "followlesson" << "2001" << "  2  ";
        // clang-format on
    }
    void valuesRoundTrip() {
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, value);
        SettingsStore store(iniFile());
        store.saveSetting(section, key, value);
        QCOMPARE(store.getSetting(section, key), value);
        // A later run reads the same value from the file; a copy under another name keeps this process
        // from answering out of its cache of the first file.
        const QString laterRunFile = dir.filePath("later-run.ini");
        QFile::remove(laterRunFile);
        QVERIFY(QFile::copy(iniFile(), laterRunFile));
        QCOMPARE(SettingsStore(laterRunFile).getSetting(section, key), value);
    }

    void keysWithAndWithoutBlankStayApart() {
        SettingsStore store(iniFile());
        // "40013" and "4001 3" differ only by a blank, and the store must keep them as two
        // separate keys.
        store.saveSetting("listentimes", "40013", " 5");
        store.saveSetting("listentimes", "4001 3", " 1");
        QCOMPARE(store.getSetting("listentimes", "40013"), QString(" 5"));
        QCOMPARE(store.getSetting("listentimes", "4001 3"), QString(" 1"));
    }

    void aSaveReachesTheFileAtOnce() {
        SettingsStore store(iniFile());
        store.saveSetting("chooselesson", "1", "1001");
        // The file is opened straight after the save, with no flush and with the store still
        // alive, to show that the save itself wrote it.
        QFile file(iniFile());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray written = file.readAll();
        QVERIFY2(written.contains("[chooselesson]") && written.contains("1001"), written.constData());
    }

    void unwritableStoreKeepsTheProgramRunning() {
        const QString blocked = dir.filePath("not-a-folder/Lexorin.ini");
        // An empty file named "not-a-folder" stands where the settings folder would go, so the ini
        // file under it can never be created.
        QFile(dir.filePath("not-a-folder")).open(QIODevice::WriteOnly);
        SettingsStore store(blocked);
        QCOMPARE(store.getSetting("chooselesson", "1"), QString());
        store.saveSetting("chooselesson", "1", "4001");
        QVERIFY(!QFile::exists(blocked));
        // The save did not reach the disk, yet this store still answers with the value it was
        // given.
        QCOMPARE(store.getSetting("chooselesson", "1"), QString("4001"));
    }

    // The swap saves the chosen series before it renames a file, so it has to know whether a save held.
    void aSaveSaysWhetherItReachedTheFile() {
        SettingsStore store(iniFile());
        // Saving the same value a second time must also report success.
        QVERIFY(store.saveSetting("chooselesson", "1", "1001"));
        QVERIFY(store.saveSetting("chooselesson", "1", "1001"));
        QCOMPARE(store.writeProblem(), QString());
        QFile::remove(iniFile());
        // A folder at the ini file's own path makes the next save fail, and the problem text must
        // name that path.
        QVERIFY(QDir().mkdir(iniFile()));
        QVERIFY(!store.saveSetting("chooselesson", "1", "2002"));
        QVERIFY2(store.writeProblem().contains(iniFile()), qPrintable(store.writeProblem()));
        QVERIFY(QDir(iniFile()).removeRecursively());
        // Once the folder is gone a save succeeds again, and the earlier problem is cleared.
        QVERIFY(store.saveSetting("chooselesson", "1", "3001"));
        QCOMPARE(store.writeProblem(), QString());
    }

    void aStoreThatCannotBeWrittenSaysWhy() {
        const QString blocked = dir.filePath("not-a-folder/Lexorin.ini");
        QFile(dir.filePath("not-a-folder")).open(QIODevice::WriteOnly);
        SettingsStore store(blocked);
        // The problem is known as soon as the store is made, before any save is tried, and it
        // names the blocking path.
        QVERIFY(store.writeProblem().contains(dir.filePath("not-a-folder")));
        QVERIFY(!store.saveSetting("chooselesson", "1", "4001"));
    }

    void corruptStoreReadsAsEmpty() {
        QFile file(iniFile());
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The length is given explicitly so that the leading zero byte does not end the data.
        file.write(QByteArray("\x00\xff[[[chooselesson\n=====\n\xfe", 24));
        file.close();
        SettingsStore store(iniFile());
        // An unreadable file gives empty values, and saving over it still works.
        QCOMPARE(store.getSetting("lessonnum", "1"), QString());
        store.saveSetting("lessonnum", "1", "6");
        QCOMPARE(store.getSetting("lessonnum", "1"), QString("6"));
    }

    void perLessonKeysJoinCodeAndLessonNumber_data() {
        QTest::addColumn<QString>("seriesCode");
        QTest::addColumn<int>("lesson");
        QTest::addColumn<QString>("key");
        // clang-format off
        QTest::newRow("4001 and 3") << "4001" << 3 << "40013";
        QTest::newRow("1001 and 12") << "1001" << 12 << "100112";
        QTest::newRow("no series chosen") << "" << 2 << "2";
        // clang-format on
    }
    void perLessonKeysJoinCodeAndLessonNumber() {
        QFETCH(QString, seriesCode);
        QFETCH(int, lesson);
        QFETCH(QString, key);
        SettingsStore store(iniFile());
        store.saveSetting(Sections::chosenSeries, singleKey, seriesCode);
        QCOMPARE(perSeriesKey(store), seriesCode);
        QCOMPARE(perLessonKey(store, lesson), key);
    }

    // Older versions keyed a lesson by the box's text, " 3" after the dictation screen had filled it in.
    void aLessonValueUnderAnOlderKeyIsStillRead_data() {
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QString>("read");
        // clang-format off
        QTest::newRow("own key") << QStringList{"40013", " 5"} << " 5";
        QTest::newRow("older key") << QStringList{"4001 3", " 7"} << " 7";
        QTest::newRow("both: the own key counts") << QStringList{"40013", " 5", "4001 3", " 7"} << " 5";
        QTest::newRow("another lesson's older key") << QStringList{"4001 4", " 7"} << "";
        QTest::newRow("another series' older key") << QStringList{"1001 3", " 7"} << "";
        // clang-format on
    }
    void aLessonValueUnderAnOlderKeyIsStillRead() {
        QFETCH(QStringList, stored);
        QFETCH(QString, read);
        SettingsStore store(iniFile());
        store.saveSetting(Sections::chosenSeries, singleKey, "4001");
        // stored holds key and value pairs one after another, so the loop steps by two.
        for (qsizetype i = 0; i + 1 < stored.size(); i += 2)
            store.saveSetting(Sections::dictationCount, stored[i], stored[i + 1]);
        QCOMPARE(getLessonSetting(store, Sections::dictationCount, 3), read);
    }

    void anotherSeriesKeepsTheFormerValues() {
        SettingsStore store(iniFile());
        store.saveSetting(Sections::chosenSeries, singleKey, "4001");
        // The key is built while "4001" is chosen, so the value belongs to that series. After
        // switching to "1001", lesson 3 reads empty, and switching back finds " 3" again.
        store.saveSetting(Sections::followReadingCount, perLessonKey(store, 3), " 3");
        store.saveSetting(Sections::chosenSeries, singleKey, "1001");
        QCOMPARE(getLessonSetting(store, Sections::followReadingCount, 3), QString());
        store.saveSetting(Sections::chosenSeries, singleKey, "4001");
        QCOMPARE(getLessonSetting(store, Sections::followReadingCount, 3), QString(" 3"));
    }
};

QTEST_GUILESS_MAIN(TestSettingsStore)
#include "test_settings_store.moc"
