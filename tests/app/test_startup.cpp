/*
 * Tests what runStartupSteps does with a SingleInstance on a fresh TestServices folder. It covers
 * clearing what a killed copy left (the settings lock, unfinished settings files, the learner's
 * voice), refusing a second copy with a warning, and a second copy handing files to a running one
 * through FileHandoffServer. A copy counts as running while another SingleInstance on the same
 * path holds acquire(). Only a start that is not refused clears leftovers.
 */
#include "app/startup.h"
#include "platform/file_handoff.h"
#include "platform/single_instance.h"
#include "support/dead_process.h"
#include "support/test_services.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

namespace {

// A QVERIFY failure here leaves only this helper, not the calling test. WriteOnly creates or
// truncates the file, so empty content leaves an empty file.
void writeFile(const QString& name, const QByteArray& content) {
    QFile file(name);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

// The lock QSettings takes while saving is the settings file name plus ".lock".
QString settingsLock(const TestServices& test) {
    return test.folder.settings.fileName() + ".lock";
}

} // namespace

class TestStartup : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A copy killed while saving a setting leaves QSettings' lock file, cut short or naming a dead process;
    // saving would then wait for it, holding the menu back.
    void settingsLockOfAKilledCopyIsRemoved_data() {
        QTest::addColumn<QByteArray>("lockContent");
        QTest::addColumn<bool>("removalLock");
        // QLockFile's layout: process id, application name and host name, one per line. The
        // process is dead and the host is this machine, so the lock is stale rather than merely
        // cut short.
        const QByteArray deadOwner =
            QByteArray::number(deadProcessId()) + "\nlexorin\n" + QSysInfo::machineHostName().toUtf8() + "\n";
        // clang-format off
        QTest::newRow("empty lock")             << QByteArray()  << false;
        QTest::newRow("lock of a dead process") << deadOwner     << false;
        // A ".rmlock" is left when a copy dies while removing a stale lock. It must go along with
        // the lock itself.
        QTest::newRow("empty lock and removal lock") << QByteArray() << true;
        // clang-format on
    }
    void settingsLockOfAKilledCopyIsRemoved() {
        QFETCH(QByteArray, lockContent);
        QFETCH(bool, removalLock);
        TestServices test;
        // Saves first so that the settings file exists beside the lock.
        test.folder.settings.saveSetting("chooselesson", "1", "1001");
        writeFile(settingsLock(test), lockContent);
        if (removalLock)
            writeFile(settingsLock(test) + ".rmlock", {});
        SingleInstance instance(test.folder.path());
        QVERIFY(runStartupSteps(test.services, instance) == StartupOutcome::ShowMenu);
        QVERIFY(!QFile::exists(settingsLock(test)));
        QVERIFY(!QFile::exists(settingsLock(test) + ".rmlock"));
        // Replacing 1001 with 2002 and finding it in the file proves that saving no longer waits
        // on a lock.
        test.folder.settings.saveSetting("chooselesson", "1", "2002");
        QVERIFY(settingsFileContent(test.folder).contains("2002"));
    }

    // A copy killed between writing the new settings file and renaming it leaves the new file; each such
    // kill added one. Only those go: whatever else lies beside the settings stays.
    void unfinishedSettingsFilesOfAKilledCopyAreRemoved() {
        TestServices test;
        test.folder.settings.saveSetting("chooselesson", "1", "1001");
        const QString settingsFile = test.folder.settings.fileName();
        // An unfinished file is the settings name plus a dot and exactly six letters or digits.
        const QStringList unfinished{settingsFile + ".aB3dE9", settingsFile + ".Q0x7Zk"};
        // Near misses that must stay: a three-letter suffix, six characters followed by another
        // extension, six characters containing '-' and '_', and an unrelated file in the same
        // directory.
        const QStringList others{settingsFile + ".bak", settingsFile + ".aB3dE9.txt",
                                 settingsFile + ".a-b_cd",
                                 QFileInfo(settingsFile).dir().filePath("notes.txt")};
        for (const QString& name : unfinished + others)
            writeFile(name, "[chooselesson]\n");
        SingleInstance instance(test.folder.path());
        QVERIFY(runStartupSteps(test.services, instance) == StartupOutcome::ShowMenu);
        for (const QString& name : unfinished)
            QVERIFY2(!QFile::exists(name), qPrintable(name));
        for (const QString& name : others)
            QVERIFY2(QFile::exists(name), qPrintable(name));
        // The real settings still hold 1001, so the cleanup removed only the extra files.
        QCOMPARE(test.folder.settings.getSetting("chooselesson", "1"), QStringLiteral("1001"));
    }

    // While the first copy runs, the lock and the new file beside its settings may be its own, in the middle
    // of a save.
    void aRefusedSecondCopyLeavesTheSettingsSaveAlone() {
        TestServices test;
        // Both leftovers are in place before the first copy holds the instance. After the refusal
        // they must still exist.
        writeFile(settingsLock(test), {});
        const QString newFile = test.folder.settings.fileName() + ".aB3dE9";
        writeFile(newFile, {});
        SingleInstance first(test.folder.path());
        QVERIFY(first.acquire());
        SingleInstance second(test.folder.path());
        QCOMPARE(runStartupSteps(test.services, second), StartupOutcome::Refused);
        QVERIFY(QFile::exists(settingsLock(test)));
        QVERIFY(QFile::exists(newFile));
    }

    // The learner's voice a killed copy left goes at the next start, not only at the next drill; a second
    // copy, refused, leaves the running copy's alone.
    void aVoiceLeftByAKilledCopyGoesAtTheStart() {
        TestServices test;
        const QString voice = test.folder.filePath("my_voice.wav");
        writeFile(voice, "the learner's voice");
        {
            SingleInstance first(test.folder.path());
            QVERIFY(first.acquire());
            SingleInstance second(test.folder.path());
            QCOMPARE(runStartupSteps(test.services, second), StartupOutcome::Refused);
            QVERIFY(QFile::exists(voice));
        }
        SingleInstance next(test.folder.path());
        QCOMPARE(runStartupSteps(test.services, next), StartupOutcome::ShowMenu);
        // The voice survived the refused start but not the one that went on to the menu.
        QVERIFY(!QFile::exists(voice));
    }

    void secondCopyIsRefusedAndTouchesNoFile() {
        TestServices test;
        test.folder.putFile("myaway.lsn");
        SingleInstance first(test.folder.path());
        QVERIFY(first.acquire());
        SingleInstance second(test.folder.path());
        QCOMPARE(runStartupSteps(test.services, second), StartupOutcome::Refused);
        // The refusal shows exactly one dialog, a warning with this title and text.
        QCOMPARE(test.dialogs.shown, QStringList{"warning|Lexorin|Lexorin正在运行！"});
        QVERIFY(test.webPages.opened.isEmpty());
        // The folder keeps only the first copy's instance lock and the lesson that was put there.
        QCOMPARE(test.folder.files(), (QStringList{"lexorin.lock", "myaway.lsn"}));
    }

    void aSecondCopyHandsItsFilesToTheRunningOne_data() {
        QTest::addColumn<bool>("firstListens");
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QStringList>("received");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<StartupOutcome>("outcome");
        // Files are handed over only when they exist and someone listens; the copy then ends
        // without a dialog. Otherwise it is refused with the usual warning.
        const QStringList files{"第一课.mp3", "第一课.lrc"};
        const QStringList refused{"warning|Lexorin|Lexorin正在运行！"};
        QTest::newRow("files: handed over")
            << true << files << files << QStringList{} << StartupOutcome::Ended;
        QTest::newRow("no files: refused")
            << true << QStringList{} << QStringList{} << refused << StartupOutcome::Refused;
        QTest::newRow("files, nobody listening: refused")
            << false << files << QStringList{} << refused << StartupOutcome::Refused;
    }
    void aSecondCopyHandsItsFilesToTheRunningOne() {
        QFETCH(bool, firstListens);
        QFETCH(QStringList, files);
        QFETCH(QStringList, received);
        QFETCH(QStringList, shown);
        QFETCH(StartupOutcome, outcome);
        TestServices test;
        // The running copy takes existing files only, named by their absolute paths.
        const auto inFolder = [&test](QStringList names) {
            for (QString& name : names)
                name = QDir(test.folder.path()).filePath(name);
            return names;
        };
        // Both the sent and expected lists become absolute paths inside the test folder.
        files = inFolder(files);
        received = inFolder(received);
        // The files must exist, or the running copy would not take them.
        for (const QString& file : files)
            writeFile(file, {});
        SingleInstance first(test.folder.path());
        QVERIFY(first.acquire());
        // The server lives in an optional so that it exists only in rows where the first copy
        // listens.
        std::optional<FileHandoffServer> server;
        QStringList got;
        if (firstListens) {
            server.emplace(first.folder());
            QVERIFY(server->isListening());
            connect(&*server, &FileHandoffServer::filesReceived, this,
                    [&got](const QStringList& paths) { got = paths; });
        }
        SingleInstance second(test.folder.path());
        QCOMPARE(runStartupSteps(test.services, second, files), outcome);
        QCOMPARE(test.dialogs.shown, shown);
        // Delivery is asynchronous, so this waits, processing events, until the paths arrive.
        if (!received.isEmpty())
            QTRY_COMPARE(got, received);
        // Draining the remaining events and comparing again shows that nothing arrived in refused
        // rows. In the handed-over row it shows that no later delivery replaced the list.
        QCoreApplication::processEvents();
        QCOMPARE(got, received);
    }
};

// The .moc include below is needed because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TestStartup)
#include "test_startup.moc"
