#include "platform/single_instance.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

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
};

QTEST_GUILESS_MAIN(TestSingleInstance)
#include "test_single_instance.moc"
