/*
 * Tests how the program picks its lesson and resource folders and how it copies the shipped
 * lessons into the per-user lesson folder. chooseProgramFolders is given the executable's folder
 * and a per-user lessons folder. An executable folder with no installed layout beside it serves as
 * both, while an installed one keeps the lessons per user and reads its resources from
 * share/lexorin. provideShippedLessons copies only .lsn files, leaves a marker so later starts
 * copy nothing, completes an interrupted copy and returns false when it cannot write.
 */
#include "platform/lesson_folder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Makes the parent folders first, so nested lesson paths can be planted before the lesson folder
// exists.
void putFile(const QString& path, const QByteArray& content) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

QByteArray content(const QString& path) {
    QFile file(path);
    // Returns a marker text for a missing file, so a comparison fails with a visible reason
    // instead of matching empty content.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

QStringList filesIn(const QString& folder) {
    // QDir::Hidden is needed for the dot-named marker file to show up; name order puts it first.
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

// An installed program: <prefix>/bin with <prefix>/share/lexorin holding two lesson files and the key sound.
struct Installed {
    // Type.wav is shipped but is not a lesson, and the copy tests expect it to stay out of the
    // lesson folder.
    Installed() {
        QDir().mkpath(bin());
        putFile(shipped("newcon01.lsn"), "newcon01");
        putFile(shipped("90001.lsn"), "90001");
        putFile(shipped("Type.wav"), "click");
    }
    QString bin() const { return prefix.filePath("bin"); }
    QString shipped(const QString& name = {}) const { return prefix.filePath("share/lexorin/" + name); }
    QString lessons(const QString& name = {}) const { return home.filePath("lessons/" + name); }
    ProgramFolders folders() const { return chooseProgramFolders(bin(), lessons()); }

    // The program prefix and the user's home are separate temporary folders, both removed when the
    // struct is destroyed.
    QTemporaryDir prefix;
    QTemporaryDir home;
};

} // namespace

class TestLessonFolder : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void buildFolderWorksInPlace() {
        QTemporaryDir build;
        const ProgramFolders folders = chooseProgramFolders(build.path(), "/nowhere/lessons");
        QCOMPARE(folders.lessons, build.path());
        QCOMPARE(folders.resources, build.path());
        // Nothing to copy is still a success, and the folder is left as it was.
        QVERIFY(provideShippedLessons(folders));
        QVERIFY(filesIn(build.path()).isEmpty());
    }

    void installedProgramWorksInThePerUserFolder() {
        Installed installed;
        const ProgramFolders folders = installed.folders();
        QCOMPARE(folders.lessons, installed.lessons());
        // Compared as canonical paths, so two spellings of the same folder match.
        QCOMPARE(QDir(folders.resources).canonicalPath(), QDir(installed.shipped()).canonicalPath());
    }

    void firstStartCopiesTheShippedLessons() {
        Installed installed;
        QVERIFY(provideShippedLessons(installed.folders()));
        QCOMPARE(filesIn(installed.lessons()),
                 (QStringList{".shipped-lessons-copied", "90001.lsn", "newcon01.lsn"}));
        QCOMPARE(content(installed.lessons("newcon01.lsn")), QByteArray("newcon01"));
        QCOMPARE(content(installed.lessons("90001.lsn")), QByteArray("90001"));
    }

    // A learner's deletion stands: the lesson files are copied on the first start only.
    void laterStartsCopyNothing() {
        Installed installed;
        QVERIFY(provideShippedLessons(installed.folders()));
        QVERIFY(QFile::remove(installed.lessons("90001.lsn")));
        QVERIFY(provideShippedLessons(installed.folders()));
        QVERIFY(!QFile::exists(installed.lessons("90001.lsn")));
    }

    // A start killed while copying left a half copy under a temporary name and one file whole: the next start
    // completes the copy, keeps what is there and leaves no temporary file.
    void interruptedCopyIsCompleted() {
        Installed installed;
        // A half-written copy under the `.part` name; the expected listing shows it is gone
        // afterwards.
        putFile(installed.lessons("90001.lsn.part"), "900");
        putFile(installed.lessons("newcon01.lsn"), "the learner's own");
        QVERIFY(provideShippedLessons(installed.folders()));
        QCOMPARE(filesIn(installed.lessons()),
                 (QStringList{".shipped-lessons-copied", "90001.lsn", "newcon01.lsn"}));
        QCOMPARE(content(installed.lessons("90001.lsn")), QByteArray("90001"));
        QCOMPARE(content(installed.lessons("newcon01.lsn")), QByteArray("the learner's own"));
    }

    void unwritableLessonFolderIsReported() {
        Installed installed;
        // A plain file where the lessons folder's parent must be, so the folder cannot be created.
        putFile(installed.home.filePath("file"), "in the way");
        const ProgramFolders folders{installed.home.filePath("file/lessons"), installed.shipped()};
        QVERIFY(!provideShippedLessons(folders));
    }
};

QTEST_MAIN(TestLessonFolder)
#include "test_lesson_folder.moc"
