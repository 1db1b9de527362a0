/*
 * Tests SeriesSwap, which renames lesson files in a program folder so that the chosen series sits
 * under the active name myaway.lsn, and which stores that series' lesson and sentence counts in
 * the settings. Each ProgramFolder file holds its own library name as its content, so reading
 * myaway.lsn shows which series is active. The tests call the swap in the program's order:
 * myawaytolib first puts myaway.lsn back under its library name, then libtomyaway makes the chosen
 * series active, or falls back to newcon01.lsn with code 4001. An optional step callback sees
 * every rename and save, so tests can count writes or change the folder partway through a swap.
 */
#include "library/series_catalogue.h"
#include "library/series_swap.h"
#include "support/program_folder.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace {
// Reads key "1" of a settings section, which is the only key the tests write.
QString setting(const ProgramFolder& folder, const QString& section) {
    return folder.settings.getSetting(section, "1");
}
} // namespace

class TestSeriesSwap : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void firstRunMakesTheDefaultSeriesActive() {
        ProgramFolder folder;
        folder.putFile("newcon01.lsn");
        SeriesSwap swap(folder.path(), folder.settings);
        // No chooselesson is stored, so libtomyaway picks the default series: newcon01.lsn becomes
        // myaway.lsn, and code 4001 with counts 6 and 66 is saved.
        swap.myawaytolib();
        QCOMPARE(folder.files(), QStringList{"newcon01.lsn"});
        QVERIFY(swap.libtomyaway());
        QCOMPARE(folder.files(), QStringList{"myaway.lsn"});
        QCOMPARE(folder.content("myaway.lsn"), QByteArray("newcon01.lsn"));
        QCOMPARE(setting(folder, "lessonnum"), QString("6"));
        QCOMPARE(setting(folder, "reccnt"), QString("66"));
        QCOMPARE(setting(folder, "chooselesson"), QString("4001"));
    }

    void entryStepsActivateTheChosenSeries() {
        ProgramFolder folder;
        folder.putFile("voa001.lsn");
        folder.putFile("newcon01.lsn");
        // Code 1001 names voa001.lsn, so that file becomes active instead of the default, and
        // newcon01.lsn stays under its own name.
        folder.settings.saveSetting("chooselesson", "1", "1001");
        SeriesSwap swap(folder.path(), folder.settings);
        swap.myawaytolib();
        QVERIFY(swap.libtomyaway());
        QCOMPARE(folder.files(), (QStringList{"myaway.lsn", "newcon01.lsn"}));
        QCOMPARE(folder.content("myaway.lsn"), QByteArray("voa001.lsn"));
        QCOMPARE(setting(folder, "lessonnum"), QString("324"));
        QCOMPARE(setting(folder, "reccnt"), QString("5290"));
        QCOMPARE(setting(folder, "chooselesson"), QString("1001"));
    }

    void deletedLibraryFileFallsBackToTheDefaultSeries() {
        ProgramFolder folder;
        folder.putFile("newcon01.lsn");
        // Code 1001 is stored but voa001.lsn is absent, so the swap falls back to newcon01.lsn and
        // replaces the stored code with 4001 instead of keeping a code whose file is gone.
        folder.settings.saveSetting("chooselesson", "1", "1001");
        SeriesSwap swap(folder.path(), folder.settings);
        swap.myawaytolib();
        QVERIFY(swap.libtomyaway());
        QCOMPARE(folder.content("myaway.lsn"), QByteArray("newcon01.lsn"));
        QCOMPARE(setting(folder, "lessonnum"), QString("6"));
        QCOMPARE(setting(folder, "reccnt"), QString("66"));
        QCOMPARE(setting(folder, "chooselesson"), QString("4001"));
    }

    void unknownCodeRenamesNothing() {
        ProgramFolder folder;
        folder.putFile("myaway.lsn", "bbc001.lsn");
        folder.putFile("newcon01.lsn");
        // Code 7777 matches no catalogue entry, so the swap renames nothing and leaves the counts
        // alone, yet still reports a lesson file as active because myaway.lsn exists.
        folder.settings.saveSetting("chooselesson", "1", "7777");
        folder.settings.saveSetting("lessonnum", "1", "40");
        folder.settings.saveSetting("reccnt", "1", "314");
        SeriesSwap swap(folder.path(), folder.settings);
        swap.myawaytolib();
        QVERIFY(swap.libtomyaway());
        QCOMPARE(folder.files(), (QStringList{"myaway.lsn", "newcon01.lsn"}));
        QCOMPARE(folder.content("myaway.lsn"), QByteArray("bbc001.lsn"));
        QCOMPARE(setting(folder, "lessonnum"), QString("40"));
        QCOMPARE(setting(folder, "reccnt"), QString("314"));
        QCOMPARE(setting(folder, "chooselesson"), QString("7777"));
    }

    void activeFileLeftByAKilledRunIsRecovered() {
        ProgramFolder folder;
        // myaway.lsn holds bbc002.lsn, as a run killed before renaming it back would leave it;
        // myawaytolib uses the stored code 2002 to restore it under its library name.
        folder.putFile("myaway.lsn", "bbc002.lsn");
        folder.putFile("newcon01.lsn");
        folder.settings.saveSetting("chooselesson", "1", "2002");
        SeriesSwap swap(folder.path(), folder.settings);
        swap.myawaytolib();
        QCOMPARE(folder.files(), (QStringList{"bbc002.lsn", "newcon01.lsn"}));
        QCOMPARE(folder.content("bbc002.lsn"), QByteArray("bbc002.lsn"));
        QVERIFY(swap.libtomyaway());
        QCOMPARE(folder.files(), (QStringList{"myaway.lsn", "newcon01.lsn"}));
        QCOMPARE(folder.content("myaway.lsn"), QByteArray("bbc002.lsn"));
    }

    void manyReturnsKeepTheSameFileAndCounts() {
        ProgramFolder folder;
        folder.putFile("go801.lsn");
        folder.settings.saveSetting("chooselesson", "1", "8001");
        SeriesSwap swap(folder.path(), folder.settings);
        for (int visit = 0; visit < 5; ++visit) {
            // A stale lessonnum is stored before each pass, so every return, not only the first,
            // must write the counts again.
            folder.settings.saveSetting("lessonnum", "1", "stale");
            swap.myawaytolib();
            QVERIFY(swap.libtomyaway());
            QCOMPARE(folder.files(), QStringList{"myaway.lsn"});
            QCOMPARE(folder.content("myaway.lsn"), QByteArray("go801.lsn"));
            QCOMPARE(setting(folder, "lessonnum"), QString("70"));
            QCOMPARE(setting(folder, "reccnt"), QString("745"));
        }
    }

    // Every settings write is synced to the disk: a start that finds the counts already stored writes none.
    void countsAlreadyStoredAreNotWrittenAgain() {
        ProgramFolder folder;
        folder.putFile("go801.lsn");
        folder.settings.saveSetting("chooselesson", "1", "8001");
        QStringList steps;
        // The third argument is called once per step with a text such as "rename from to" or "save
        // section value".
        SeriesSwap swap(folder.path(), folder.settings, [&](const QString& step) { steps << step; });
        swap.myawaytolib();
        QVERIFY(swap.libtomyaway());
        QVERIFY(steps.contains("save lessonnum 70"));
        swap.myawaytolib();
        // Clearing happens after myawaytolib, so its rename back is not counted; because the
        // counts already equal 70 and 745, only one rename may follow.
        steps.clear();
        QVERIFY(swap.libtomyaway());
        QCOMPARE(steps, QStringList{"rename go801.lsn myaway.lsn"});
        QCOMPARE(setting(folder, "lessonnum"), QString("70"));
        QCOMPARE(setting(folder, "reccnt"), QString("745"));
    }

    void exitLeavesNoActiveFile() {
        ProgramFolder folder;
        folder.putFile("newcon01.lsn");
        SeriesSwap swap(folder.path(), folder.settings);
        swap.myawaytolib();
        // The result is not checked here; what matters is that the second myawaytolib leaves the
        // default series under its library name.
        swap.libtomyaway();
        swap.myawaytolib();
        QCOMPARE(folder.files(), QStringList{"newcon01.lsn"});
    }

    // The choice is saved before the rename; when the rename then fails, the former choice is saved again.
    void aFailedRenamePutsTheChoiceBack() {
        ProgramFolder folder;
        folder.putFile("newcon01.lsn");
        folder.putFile("voa001.lsn");
        folder.settings.saveSetting("chooselesson", "1", "4001");
        // Moving voa001.lsn away just after code 1001 is saved makes the next rename, voa001.lsn
        // to myaway.lsn, fail.
        SeriesSwap swap(folder.path(), folder.settings, [&](const QString& step) {
            if (step == "save chooselesson 1001")
                QFile::rename(folder.filePath("voa001.lsn"), folder.filePath("moved.lsn"));
        });
        // chooseSeries reports the failure with false; findSeries looks up the catalogue entry for
        // code 1001.
        QVERIFY(!swap.chooseSeries(*SeriesCatalogue::findSeries("1001")));
        QCOMPARE(folder.files(), (QStringList{"moved.lsn", "newcon01.lsn"}));
        QCOMPARE(setting(folder, "chooselesson"), QString("4001"));
        // Reading the raw file shows that the restored code 4001 reached the disk and is not only
        // held in memory.
        QVERIFY(settingsFileContent(folder).contains("[chooselesson]\n1=4001\n"));
    }

    // Settings that cannot be written would let a kill leave the active file holding a series they do not
    // name, so no other series is made active.
    void settingsThatCannotBeWrittenChangeNoSeries_data() {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("confirmed");
        // clang-format off
        QTest::newRow("confirming another series")        << "4001" << "90001";
        // A null confirmed value makes this row run libtomyaway, whose chosen code 1001 has no
        // file, so it would fall back to the default series.
        QTest::newRow("falling back to the default series") << "1001" << QString();
        // clang-format on
    }
    void settingsThatCannotBeWrittenChangeNoSeries() {
        QFETCH(QString, chosen);
        QFETCH(QString, confirmed);
        ProgramFolder folder;
        folder.putFile("newcon01.lsn");
        folder.putFile("90001.lsn");
        // A directory at the settings file's path stops the settings file from being written
        // there.
        QVERIFY(QDir().mkdir(folder.settings.fileName()));
        folder.settings.saveSetting("chooselesson", "1", chosen);
        SeriesSwap swap(folder.path(), folder.settings);
        if (confirmed.isNull())
            QVERIFY(!swap.libtomyaway());
        else
            QVERIFY(!swap.chooseSeries(*SeriesCatalogue::findSeries(confirmed)));
        // Neither file is renamed, so no series has become active.
        QCOMPARE(folder.files(), (QStringList{"90001.lsn", "newcon01.lsn"}));
        QCOMPARE(setting(folder, "chooselesson"), chosen);
    }

    // A rename that cannot be done leaves every file where it was, and the swap says whether a lesson file
    // is active, so that the menu can tell the learner.
    void failedRenamesLeaveEveryFileInPlace_data() {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<bool>("active");
        // clang-format off
        QTest::newRow("library name taken") << "1001" << QStringList{"myaway.lsn", "newcon01.lsn", "voa001.lsn"} << true;
        // Neither voa001.lsn nor newcon01.lsn exists, so no file can become active and the result
        // is false.
        QTest::newRow("chosen and default missing") << "1001" << QStringList{"bbc001.lsn"} << false;
        QTest::newRow("nothing chosen, default missing") << "" << QStringList{} << false;
        // newcon01.lsn cannot be renamed onto the existing myaway.lsn, but a file under the active
        // name still exists, so the result is true.
        QTest::newRow("default name taken, nothing chosen") << "" << QStringList{"myaway.lsn", "newcon01.lsn"} << true;
        // clang-format on
    }
    void failedRenamesLeaveEveryFileInPlace() {
        QFETCH(QString, chosen);
        QFETCH(QStringList, files);
        QFETCH(bool, active);
        ProgramFolder folder;
        for (const QString& file : files)
            folder.putFile(file);
        folder.settings.saveSetting("chooselesson", "1", chosen);
        SeriesSwap swap(folder.path(), folder.settings);
        swap.myawaytolib();
        QCOMPARE(swap.libtomyaway(), active);
        QCOMPARE(folder.files(), files);
        // Comparing the contents as well as the names catches two files that were swapped.
        for (const QString& file : files)
            QCOMPARE(folder.content(file), file.toUtf8());
        QCOMPARE(setting(folder, "chooselesson"), chosen);
    }
};

// Runs the tests without a GUI application object.
QTEST_GUILESS_MAIN(TestSeriesSwap)
#include "test_series_swap.moc"
