#include "support/course_tool.h"
#include "support/tone_files.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A copy of lexorin-course in a folder of its own, which is then its lesson folder, with the program's
// settings and lock in private folders: the place a learner's tool and program share.
struct ToolPlace {
    ToolPlace() {
        QDir(root.path()).mkpath("bin");
        QDir(root.path()).mkpath("config/Lexorin");
        QDir(root.path()).mkpath("runtime");
        QDir(root.path()).mkpath("work");
        QFile::copy(QStringLiteral(LEXORIN_COURSE_TOOL), tool());
        environment.insert("XDG_CONFIG_HOME", root.filePath("config"));
        environment.insert("XDG_RUNTIME_DIR", root.filePath("runtime"));
        writeFile(root.filePath("config/Lexorin/Lexorin.ini"), "[chooselesson]\n1=4002\n");
        writeFile(work("lesson.wav"), toneWav(3, 22050, 1));
        writeFile(work("lesson.lrc"), "[00:00.50]Good morning.\n[00:01.50]How are you?\n[00:02.50]\n");
    }
    QString tool() const { return root.filePath("bin/lexorin-course"); }
    QString lessons(const QString& name) const { return root.filePath("bin/" + name); }
    QString work(const QString& name) const { return root.filePath("work/" + name); }
    ToolRun import(const QStringList& options) const {
        QProcess run;
        run.setWorkingDirectory(root.filePath("work"));
        run.setProcessEnvironment(environment);
        // A tone is no speech: listening hears no sentence in it, which these imports accept.
        run.start(tool(), QStringList{"import", "--series", "4002", "--accept-mismatch"} + options +
                              QStringList{"lesson.wav"});
        run.waitForFinished(120000);
        return {run.exitStatus() == QProcess::NormalExit ? run.exitCode() : -1,
                QString::fromUtf8(run.readAllStandardOutput()),
                QString::fromUtf8(run.readAllStandardError())};
    }
    QByteArray content(const QString& name) const {
        QFile file(lessons(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir root;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
};

} // namespace

// Lexorin killed with series 4002 active leaves its file as myaway.lsn. A course imported into 4002 must not
// take the name that file needs back: the tool gives it its name first, as the program's start does.
class TestCourseActiveFile : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void activeFileGetsItsNameBackBeforeTheCourseIsWritten() {
        ToolPlace place;
        QVERIFY(writeFile(place.lessons("myaway.lsn"), "old course"));
        const ToolRun refused = place.import({});
        QCOMPARE(refused.exitCode, 1);
        QVERIFY2(refused.errors.contains("newcon02.lsn: already exists"), qPrintable(refused.errors));
        QCOMPARE(place.content("newcon02.lsn"), QByteArray("old course"));
        QVERIFY(!QFile::exists(place.lessons("myaway.lsn")));

        const ToolRun forced = place.import({"--force"});
        QVERIFY2(forced.exitCode == 0, qPrintable(forced.errors));
        QCOMPARE(readLessonRows(place.lessons("newcon02.lsn")).size(), 2);
        QVERIFY(!QFile::exists(place.lessons("myaway.lsn")));
    }

    void activeFileWhoseNameIsTakenStopsTheImport() {
        ToolPlace place;
        QVERIFY(writeFile(place.lessons("myaway.lsn"), "old course"));
        QVERIFY(writeFile(place.lessons("newcon02.lsn"), "course made meanwhile"));
        const ToolRun refused = place.import({"--force"});
        QCOMPARE(refused.exitCode, 1);
        QVERIFY2(refused.errors.contains(
                     "myaway.lsn: the lesson file Lexorin used last cannot get its own name back"),
                 qPrintable(refused.errors));
        QCOMPARE(place.content("myaway.lsn"), QByteArray("old course"));
        QCOMPARE(place.content("newcon02.lsn"), QByteArray("course made meanwhile"));
    }
};

QTEST_GUILESS_MAIN(TestCourseActiveFile)
#include "test_course_active_file.moc"
