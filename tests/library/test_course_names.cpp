#include "content/lesson_database.h"
#include "content/lesson_file_writer.h"
#include "library/course_names.h"
#include "library/series_catalogue.h"
#include "support/program_folder.h"

#include <QFile>
#include <QTest>

namespace {

const QString password = QStringLiteral("test 密码");

// A small lesson file, named by its learner when `name` is not empty.
bool writeCourse(const ProgramFolder& folder, const QString& file, const QString& name) {
    LessonFileWriter writer(folder.filePath(file), password);
    for (int lesson : {1, 1, 2})
        if (!writer.add({lesson, QStringLiteral("Hello."), true, false, QByteArray(8, 'x')}))
            return false;
    return writer.finish(name);
}

} // namespace

class TestCourseNames : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Every named course is found under its series' code, the chosen one under the active name too; a course
    // without a name, a file that is no lesson file and a missing one are left out.
    void namesTheCoursesOfTheLessonFolder_data() {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("activeCode");
        // clang-format off
        QTest::newRow("a series chosen")        << "1003" << "1003";
        QTest::newRow("no series chosen: 4001") << ""     << "4001";
        // clang-format on
    }
    void namesTheCoursesOfTheLessonFolder() {
        QFETCH(QString, chosen);
        QFETCH(QString, activeCode);
        ProgramFolder folder;
        QVERIFY(writeCourse(folder, "newcon02.lsn", u"我的新概念"_qs));
        QVERIFY(writeCourse(folder, "bbc001.lsn", QString()));
        folder.putFile("bbc002.lsn", "not a lesson file");
        QVERIFY(writeCourse(folder, "myaway.lsn", u"正在用的课程"_qs));
        const QHash<QString, QString> expected{{"4002", u"我的新概念"_qs}, {activeCode, u"正在用的课程"_qs}};
        QCOMPARE(courseNamesBySeries(folder.path(), password, chosen), expected);
        // With the active file back under its library name it is read there.
        const SeriesEntry* entry = SeriesCatalogue::findSeries(activeCode);
        QVERIFY(QFile::rename(folder.filePath("myaway.lsn"), folder.filePath(entry->libraryFile)));
        QCOMPARE(courseNamesBySeries(folder.path(), password, chosen), expected);
        // A wrong password opens nothing.
        QCOMPARE(courseNamesBySeries(folder.path(), u"wrong"_qs, chosen), (QHash<QString, QString>{}));
    }

    // The place a course fills is named beside its own name, by the name the selection screen gives it.
    void namesACourseBesideItsPlace_data() {
        QTest::addColumn<QString>("courseName");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("shown");
        // clang-format off
        QTest::newRow("own name")   << u"我的课程"_qs << "4002" << u"我的课程（新概念英语第二册第二辑）"_qs;
        QTest::newRow("none")       << QString()      << "1003" << u"VOA英语第三辑"_qs;
        QTest::newRow("demo")       << u"演示课程·日常英语"_qs << "4001" << u"演示课程·日常英语（新概念英语第二册第一辑）"_qs;
        // clang-format on
    }
    void namesACourseBesideItsPlace() {
        QFETCH(QString, courseName);
        QFETCH(QString, code);
        QFETCH(QString, shown);
        QCOMPARE(courseNameBesideSlot(courseName, code), shown);
    }
};

QTEST_GUILESS_MAIN(TestCourseNames)
#include "test_course_names.moc"
