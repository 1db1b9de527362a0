/*
 * Runs a swap in a child process, kills it after each possible number of steps and checks that
 * nothing is lost. After the kill, the sorted contents of all files must be unchanged, and each
 * file must hold what its name says. A full restart must then leave the expected series active
 * with its counts saved. The child program SWAP_STEP_CHILD gets the folder, the settings file, a
 * command and a stop count; it prints one line per step, "stopped" when it reaches that count and
 * "finished" at its end. Settings are read from a fresh copy of the file, so the checks see only
 * what reached the disk.
 */
#include "library/series_catalogue.h"
#include "support/program_folder.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

QStringList contents(const ProgramFolder& folder) {
    // Sorted contents of all files; equal lists before and after mean no series was lost or
    // doubled, whatever names the files now have.
    QStringList found;
    for (const QString& name : folder.files())
        found << QString::fromUtf8(folder.content(name));
    found.sort();
    return found;
}

// The settings as a newly started copy of the program reads them; a copy under a new name keeps this
// process from answering out of its cache.
QString savedSetting(const ProgramFolder& folder, const QString& section) {
    // Static, so a single directory and counter serve the whole run and every read gets a new
    // name: read-1.ini, read-2.ini and so on.
    static const QTemporaryDir copies;
    static int reads = 0;
    const QString copy = copies.filePath(QStringLiteral("read-%1.ini").arg(++reads));
    // QFile::copy does not overwrite an existing file, which is another reason each copy needs a
    // new name.
    QFile::copy(folder.settings.fileName(), copy);
    return SettingsStore(copy).getSetting(section, "1");
}

// Runs the swap in a child process and kills it once it has done the given number of steps (none: it runs
// to its end). Returns the steps it reported.
QStringList runChild(const ProgramFolder& folder, const QString& command, int stopAfter) {
    QProcess child;
    child.start(QStringLiteral(SWAP_STEP_CHILD), QStringList{folder.path(), folder.settings.fileName()}
                                                     << command.split(u' ') << QString::number(stopAfter));
    QStringList steps;
    // The loop goes on while output arrives within 30 seconds or whole lines are still buffered;
    // it ends once the child has exited or stays silent.
    while (child.waitForReadyRead(30000) || child.canReadLine()) {
        while (child.canReadLine()) {
            const QString line = QString::fromUtf8(child.readLine()).trimmed();
            if (line == "stopped") {
                // Killing the child, instead of letting it exit, reproduces the program being
                // stopped between two steps.
                child.kill();
                child.waitForFinished();
                return steps;
            }
            // "finished" marks a complete run and is not a step.
            if (line != "finished")
                steps << line;
        }
    }
    child.waitForFinished();
    return steps;
}

// The library file of a chosen code; the empty code names the default series' file.
QString libraryFileOf(const QString& code) {
    const SeriesEntry* entry = SeriesCatalogue::findSeries(code);
    // An unknown code gives a null string, so an active file could never match it.
    return entry ? entry->libraryFile : QString();
}

// Every file carries its own name, but the active one, which holds the series the settings name.
void verifyEveryFileUnderItsName(const ProgramFolder& folder) {
    const QString chosen = savedSetting(folder, "chooselesson");
    for (const QString& name : folder.files()) {
        // Only myaway.lsn may hold another name, and it must hold the file of the code saved on
        // disk; a kill between a rename and the save of chooselesson would show up here as a
        // mismatch.
        const QString expected = name == "myaway.lsn" ? libraryFileOf(chosen) : name;
        QVERIFY2(folder.content(name) == expected.toUtf8(),
                 qPrintable(name + " holds " + folder.content(name) + ", chosen " + chosen));
    }
}

} // namespace

class TestSwapKills : public QObject {
    Q_OBJECT

    // One row per place to be killed: after 0, 1, … every step of the swap. "chosenAfterRestart" gives the
    // series active after the next start for each of these places.
    static void addSwap(const char* name, const QStringList& files, const QString& chosen,
                        const QString& command, const QStringList& steps,
                        const QStringList& chosenAfterRestart) {
        // A swap of n steps gives n + 1 rows: for example, five steps give kills after 0 to 5
        // steps.
        QVERIFY(chosenAfterRestart.size() == steps.size() + 1);
        for (int stopAfter = 0; stopAfter <= steps.size(); ++stopAfter)
            QTest::addRow("%s, killed after %d steps", name, stopAfter)
                << files << chosen << command << steps << stopAfter << chosenAfterRestart.at(stopAfter);
    }

private Q_SLOTS:
    void aKillBetweenAnyTwoStepsLosesNothing_data() {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("command");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<int>("stopAfter");
        QTest::addColumn<QString>("chosenAfterRestart");
        // "name=content" creates a file that holds another file's name; here voa001.lsn is active.
        const QStringList activeVoa{"myaway.lsn=voa001.lsn", "newcon01.lsn"};
        // clang-format off
        addSwap("confirming another series",
                {"90001.lsn", "myaway.lsn=newcon01.lsn", "voa001.lsn"}, "4001", "confirm 1001",
                {"rename myaway.lsn newcon01.lsn", "save chooselesson 1001", "rename voa001.lsn myaway.lsn",
                 "save lessonnum 324", "save reccnt 5290"},
                {"4001", "4001", "1001", "1001", "1001", "1001"});
        // With no code stored, the rows killed before "save chooselesson 90001" restart into the
        // default 4001.
        addSwap("confirming before any series was chosen",
                {"90001.lsn", "myaway.lsn=newcon01.lsn"}, QString(), "confirm 90001",
                {"rename myaway.lsn newcon01.lsn", "save chooselesson 90001", "rename 90001.lsn myaway.lsn",
                 "save lessonnum 1", "save reccnt 15"},
                {"4001", "4001", "90001", "90001", "90001", "90001"});
        // The default is both the fallback and the target here, so a restart after any kill yields
        // 4001.
        addSwap("first start",
                {"newcon01.lsn", "voa001.lsn"}, QString(), "start",
                {"save lessonnum 6", "save reccnt 66", "rename newcon01.lsn myaway.lsn",
                 "save chooselesson 4001"},
                {"4001", "4001", "4001", "4001", "4001"});
        // The counts of the stored code 1001 are written before the fall back to 4001, so a
        // restart after a kill at any step yields 4001.
        addSwap("start after the chosen file went missing",
                {"90001.lsn", "newcon01.lsn"}, "1001", "start",
                {"save lessonnum 324", "save reccnt 5290", "save chooselesson 4001",
                 "rename newcon01.lsn myaway.lsn", "save lessonnum 6", "save reccnt 66"},
                {"4001", "4001", "4001", "4001", "4001", "4001", "4001"});
        // "start" on an active file first renames it back, as myawaytolib does, then makes it
        // active again; chooselesson never changes.
        addSwap("return to the menu", activeVoa, "1001", "start",
                {"rename myaway.lsn voa001.lsn", "save lessonnum 324", "save reccnt 5290",
                 "rename voa001.lsn myaway.lsn"},
                {"1001", "1001", "1001", "1001", "1001"});
        addSwap("cancelling the selection", activeVoa, "1001", "cancel",
                {"rename myaway.lsn voa001.lsn", "rename voa001.lsn myaway.lsn"},
                {"1001", "1001", "1001"});
        addSwap("exit", activeVoa, "1001", "exit",
                {"rename myaway.lsn voa001.lsn"},
                {"1001", "1001"});
        // clang-format on
    }
    void aKillBetweenAnyTwoStepsLosesNothing() {
        QFETCH(QStringList, files);
        QFETCH(QString, chosen);
        QFETCH(QString, command);
        QFETCH(QStringList, steps);
        QFETCH(int, stopAfter);
        QFETCH(QString, chosenAfterRestart);
        ProgramFolder folder;
        folder.putFiles(files);
        if (!chosen.isNull())
            folder.settings.saveSetting("chooselesson", "1", chosen);
        const QStringList contentsBefore = contents(folder);

        // When stopAfter equals the number of steps, the child runs to its end; comparing the
        // lists shows it did exactly these steps in this order.
        QCOMPARE(runChild(folder, command, stopAfter), steps.mid(0, stopAfter));
        QCOMPARE(contents(folder), contentsBefore);
        verifyEveryFileUnderItsName(folder);
        // The restart is skipped once the state after the kill is wrong, so that first failure is
        // the one reported.
        if (QTest::currentTestFailed())
            return;

        // -1 lets the restart run to its end without being killed.
        runChild(folder, "start", -1);
        QCOMPARE(contents(folder), contentsBefore);
        QCOMPARE(savedSetting(folder, "chooselesson"), chosenAfterRestart);
        QVERIFY(folder.exists("myaway.lsn"));
        verifyEveryFileUnderItsName(folder);
        // The counts on disk must match the catalogue entry of the series that is now active.
        const SeriesEntry& active = *SeriesCatalogue::findSeries(chosenAfterRestart);
        QCOMPARE(savedSetting(folder, "lessonnum"), QString::number(active.lessonCount));
        QCOMPARE(savedSetting(folder, "reccnt"), QString::number(active.sentenceCount));
    }
};

// Runs the tests without a GUI application object.
QTEST_GUILESS_MAIN(TestSwapKills)
#include "test_swap_kills.moc"
