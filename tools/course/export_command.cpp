/*
 * Writes a lesson file out as a folder of numbered MP3 files and a manifest.tsv with one row per
 * record. exportLessonFile refuses a folder that is not empty. readExportableRows then reads every
 * record and checks it against the lesson order, sentenceProblem and the MP3 check, printing every
 * fault before it returns. Only when all records pass is the folder made and written. The manifest
 * is written after all the recordings, so it exists only when every file it names was written.
 */
#include "console.h"
#include "course_commands.h"
#include "course_messages.h"
#include "course_sentence.h"
#include "lesson_file_opening.h"
#include "lesson_order.h"
#include "manifest.h"
#include "mp3_sniff.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <algorithm>

namespace {

struct ExportedRow {
    int lesson = 0;
    QString sentence;
    bool normal = true;
    bool male = true;
    QByteArray sound;
};

// Every row, or nothing when one could not come back through `build` unchanged: a break of the lesson
// order, a sentence build refuses, a recording that is not MP3.
bool readExportableRows(LessonDatabase& database, const QString& filePath, QList<ExportedRow>& rows) {
    ProgressLine progress(CourseMessages::tr("reading records"), database.recordCount());
    bool exportable = true;
    int previousLesson = 0;
    for (int position = 1; position <= database.recordCount(); ++position) {
        progress.show(position);
        database.goToRecord(position);
        ExportedRow row{database.fieldValue(QStringLiteral("lesson")).toInt(), database.sentence(),
                        database.normal(), database.fieldValue(QStringLiteral("male")).toBool(),
                        database.sound()};
        // previousLesson moves on even after a faulty record, so each record is compared with the
        // one just before it.
        QString problem = lessonOrderFault(previousLesson, row.lesson);
        previousLesson = row.lesson;
        if (problem.isEmpty())
            problem = sentenceProblem(row.sentence);
        if (problem.isEmpty() && !looksLikeMp3(row.sound))
            problem = CourseMessages::tr("the recording is not MP3");
        if (!problem.isEmpty()) {
            printError(QStringLiteral("%1: record %2: %3").arg(filePath).arg(position).arg(problem));
            exportable = false;
        }
        // Faulty rows are kept too; on false the caller discards the whole list.
        rows.append(row);
    }
    return exportable;
}

bool writeFile(const QString& path, const QByteArray& content) {
    QSaveFile file(path);
    // QSaveFile writes to a temporary file and puts it at path only on commit, so a failed write
    // leaves no partial file there.
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size() || !file.commit()) {
        printError(CourseMessages::tr("%1: cannot write: %2").arg(path, file.errorString()));
        return false;
    }
    return true;
}

QByteArray flag(bool value) {
    return value ? "1" : "0";
}

} // namespace

int exportLessonFile(const QString& filePath, const QString& folderPath) {
    LessonDatabase database;
    if (!openForTool(database, filePath))
        return Failure;
    const QDir folder(folderPath);
    // Hidden entries count, so a folder holding only dotfiles is refused too; a missing folder
    // passes and is made later.
    if (folder.exists() && !folder.isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) {
        printError(CourseMessages::tr("%1: the folder is not empty; export into a new or empty folder")
                       .arg(folderPath));
        return Failure;
    }
    QList<ExportedRow> rows;
    if (!readExportableRows(database, filePath, rows))
        return Failure;
    if (!folder.mkpath(QStringLiteral("."))) {
        printError(CourseMessages::tr("%1: cannot create the folder").arg(folderPath));
        return Failure;
    }
    // At least four digits, more when the row count needs them: 250 rows give 0001.mp3 to
    // 0250.mp3, and 12345 rows give 00001.mp3. The padding keeps the names sorting in record
    // order.
    const int digits = std::max(4, int(QString::number(rows.size()).size()));
    QByteArray manifest = "# lesson\tsentence\taudio\tnormal\tmale\n";
    for (qsizetype index = 0; index < rows.size(); ++index) {
        const ExportedRow& row = rows[index];
        const QString audioName = QStringLiteral("%1.mp3").arg(index + 1, digits, 10, QChar(u'0'));
        if (!writeFile(folder.filePath(audioName), row.sound))
            return Failure;
        // Fields are separated by tabs, as in the header line, and the two flags are written as 1
        // or 0.
        manifest += QByteArray::number(row.lesson) + '\t' + row.sentence.toUtf8() + '\t' +
                    audioName.toUtf8() + '\t' + flag(row.normal) + '\t' + flag(row.male) + '\n';
    }
    const QString manifestPath = folder.filePath(QStringLiteral("manifest.tsv"));
    if (!writeFile(manifestPath, manifest))
        return Failure;
    printLine(CourseMessages::tr("%1: %2 lessons, %3 sentences")
                  .arg(manifestPath)
                  .arg(database.lessonNumbers().size())
                  .arg(rows.size()));
    return Success;
}
