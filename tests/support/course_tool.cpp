/*
 * Test helpers that run the course tool as a child process, read a lesson file back through
 * LessonDatabase, decode a recording the way the player does, and list what a run left in a
 * folder.
 */
#include "support/course_tool.h"

#include "content/lesson_database.h"
#include "content/mp3_decoder.h"
#include "support/tone_files.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

ToolRun runCourseTool(const QStringList& arguments, const QString& workingFolder,
                      const QProcessEnvironment& environment) {
    QProcess tool;
    tool.setWorkingDirectory(workingFolder);
    tool.setProcessEnvironment(environment);
    tool.start(QStringLiteral(LEXORIN_COURSE_TOOL), arguments);
    // Waits up to 300000 ms, and both output channels are read only after this wait.
    tool.waitForFinished(300000);
    // A crash or kill becomes -1, so it can never be taken for an exit code the tool chose.
    return {tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1,
            QString::fromUtf8(tool.readAllStandardOutput()), QString::fromUtf8(tool.readAllStandardError())};
}

QList<LessonRow> readLessonRows(const QString& path) {
    LessonDatabase database;
    QList<LessonRow> rows;
    if (database.openLessonDatabase(path, QStringLiteral(LEXORIN_LESSON_PASSWORD)) != LessonFileError::None)
        return rows;
    // Record positions run from 1 to recordCount, and each must be selected with goToRecord before
    // its fields are read.
    for (int position = 1; position <= database.recordCount(); ++position) {
        database.goToRecord(position);
        rows.append({database.fieldValue("lesson").toInt(), database.sentence(), database.normal(),
                     database.fieldValue("male").toBool(), database.sound()});
    }
    return rows;
}

DecodedAudio playedRecording(const QByteArray& mp3) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("sentence.mp3"));
    // The MP3 goes into a temporary folder that is removed when `folder` leaves scope, which is
    // after decoding; a failed write gives an empty DecodedAudio.
    return writeFile(path, mp3) ? decodeMp3File(path) : DecodedAudio{};
}

QStringList entriesOf(const QString& folder) {
    // Hidden entries are included so that leftover dot files show up, and the names are sorted so
    // comparisons do not depend on directory order.
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
}
