#include "platform/single_instance.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <pwd.h>
#include <sys/file.h>
#include <unistd.h>

class TestSingleInstance : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void aSecondCopyIsRefusedUntilTheFirstEnds() {
        QTemporaryDir folder;
        {
            SingleInstance first(folder.path());
            QVERIFY(first.acquire());
            SingleInstance second(folder.path());
            QVERIFY(!second.acquire());
        }
        SingleInstance later(folder.path());
        QVERIFY(later.acquire());
    }

    void aLockLeftByAKilledCopyIsTakenOver() {
        QTemporaryDir folder;
        QProcess killedCopy;
        killedCopy.start("sleep", {"30"});
        QVERIFY(killedCopy.waitForStarted());
        const qint64 deadPid = killedCopy.processId();
        killedCopy.kill();
        QVERIFY(killedCopy.waitForFinished());
        QFile lock(folder.filePath("lexorin.lock"));
        QVERIFY(lock.open(QIODevice::WriteOnly));
        lock.write(QByteArray::number(deadPid) + "\nlexorin\n" + QSysInfo::machineHostName().toUtf8() + "\n");
        lock.close();
        SingleInstance next(folder.path());
        QVERIFY(next.acquire());
    }

    // A copy killed while it wrote the lock leaves it empty; a running copy holds its lock file locked.
    void anEmptyLockIsTakenOverUnlessARunningCopyHoldsIt_data() {
        QTest::addColumn<bool>("held");
        // clang-format off
        QTest::newRow("left by a killed copy")   << false;
        QTest::newRow("held by a running copy")  << true;
        // clang-format on
    }
    void anEmptyLockIsTakenOverUnlessARunningCopyHoldsIt() {
        QFETCH(bool, held);
        QTemporaryDir folder;
        QFile lock(folder.filePath("lexorin.lock"));
        QVERIFY(lock.open(QIODevice::WriteOnly));
        if (held)
            QCOMPARE(::flock(lock.handle(), LOCK_EX | LOCK_NB), 0);
        SingleInstance next(folder.path());
        QCOMPARE(next.acquire(), !held);
    }

    // Without a runtime folder of the user's own, the lock goes to the user's configuration folder: in the
    // shared temporary folder another user could plant a lock that keeps the program from starting.
    void withoutARuntimeFolderTheLockStaysWithTheUser() {
        QTemporaryDir root;
        QVERIFY(QDir(root.path()).mkdir("tmp"));
        // A file where Qt would make the user's runtime folder under the temporary folder, so it gives none.
        QVERIFY(QFile(root.filePath("tmp/runtime-") + QString::fromLocal8Bit(getpwuid(geteuid())->pw_name))
                    .open(QIODevice::WriteOnly));
        QVERIFY(QFile(root.filePath("tmp/lexorin.lock")).open(QIODevice::WriteOnly));
        const QByteArray formerTemp = qgetenv("TMPDIR"), formerRuntime = qgetenv("XDG_RUNTIME_DIR"),
                         formerConfig = qgetenv("XDG_CONFIG_HOME");
        const auto restore = qScopeGuard([&] {
            qputenv("TMPDIR", formerTemp);
            qputenv("XDG_RUNTIME_DIR", formerRuntime);
            qputenv("XDG_CONFIG_HOME", formerConfig);
        });
        qputenv("TMPDIR", root.filePath("tmp").toLocal8Bit());
        qunsetenv("XDG_RUNTIME_DIR");
        qputenv("XDG_CONFIG_HOME", root.filePath("config").toLocal8Bit());
        SingleInstance instance;
        QVERIFY(instance.acquire());
        QVERIFY(QFile::exists(root.filePath("config/Lexorin/lexorin.lock")));
        const QFileInfo folder(root.filePath("config/Lexorin"));
        QVERIFY(folder.isDir());
        const QFile::Permissions othersMay = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                             QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
        QCOMPARE(folder.permissions() & othersMay, QFile::Permissions());
    }
};

QTEST_GUILESS_MAIN(TestSingleInstance)
#include "test_single_instance.moc"
