/*
 * Builds lesson files for tests. Lessons and sentences are numbered from 1, and each row gets a
 * sound naming its place. The file is written as "myaway.lsn" with the password taken from the
 * folder's settings. The series code, lesson count and row count are then saved as the active
 * series.
 */
#include "lesson_fixture.h"

#include "content/lesson_database.h"
#include "content/lesson_file_writer.h"
#include "program_folder.h"
#include "settings/setting_keys.h"

QByteArray fixtureSound(int lesson, int sentence) {
    // Lesson 2, sentence 3 gives "sound 2.3".
    return QByteArray("sound ") + QByteArray::number(lesson) + '.' + QByteArray::number(sentence);
}

void writeActiveLessonFile(ProgramFolder& folder, const QList<QStringList>& lessons, bool normalSpeed,
                           const QString& seriesCode) {
    QList<LessonRow> rows;
    for (int lesson = 1; lesson <= lessons.size(); ++lesson) {
        const QStringList& sentences = lessons.at(lesson - 1);
        for (int sentence = 1; sentence <= sentences.size(); ++sentence)
            rows.append(
                {lesson, sentences.at(sentence - 1), normalSpeed, true, fixtureSound(lesson, sentence)});
    }
    // The lesson count is the number of lists, empty ones included, while the sentence count saved
    // later is the total number of rows.
    writeActiveLessonFile(folder, rows, int(lessons.size()), seriesCode);
}

void writeActiveLessonFile(ProgramFolder& folder, const QList<LessonRow>& rows, int lessonCount,
                           const QString& seriesCode) {
    QString error;
    if (!writeLessonFile(folder.filePath("myaway.lsn"), lessonFilePassword(folder.settings), rows, &error))
        qFatal("cannot write the lesson fixture: %s", qPrintable(error));
    folder.settings.saveSetting(Sections::chosenSeries, singleKey, seriesCode);
    folder.settings.saveSetting(Sections::seriesLessonCount, singleKey, QString::number(lessonCount));
    folder.settings.saveSetting(Sections::seriesSentenceCount, singleKey, QString::number(rows.size()));
}

QList<QStringList> numberedLessons(const QList<int>& sentencesPerLesson) {
    QList<QStringList> lessons;
    for (int lesson = 1; lesson <= sentencesPerLesson.size(); ++lesson) {
        QStringList sentences;
        for (int sentence = 1; sentence <= sentencesPerLesson.at(lesson - 1); ++sentence)
            sentences << QStringLiteral("Lesson %1 sentence %2.").arg(lesson).arg(sentence);
        lessons << sentences;
    }
    return lessons;
}
