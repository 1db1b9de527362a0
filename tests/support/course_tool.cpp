#include "support/course_tool.h"

#include "content/lesson_database.h"

#include <QProcess>

ToolRun runCourseTool(const QStringList& arguments, const QString& workingFolder,
                      const QProcessEnvironment& environment) {
    QProcess tool;
    tool.setWorkingDirectory(workingFolder);
    tool.setProcessEnvironment(environment);
    tool.start(QStringLiteral(LEXORIN_COURSE_TOOL), arguments);
    tool.waitForFinished(300000);
    return {tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1,
            QString::fromUtf8(tool.readAllStandardOutput()), QString::fromUtf8(tool.readAllStandardError())};
}

QList<LessonRow> readLessonRows(const QString& path) {
    LessonDatabase database;
    QList<LessonRow> rows;
    if (database.openLessonDatabase(path, QStringLiteral(LEXORIN_LESSON_PASSWORD)) != LessonFileError::None)
        return rows;
    for (int position = 1; position <= database.recordCount(); ++position) {
        database.goToRecord(position);
        rows.append({database.fieldValue("lesson").toInt(), database.sentence(), database.normal(),
                     database.fieldValue("male").toBool(), database.sound()});
    }
    return rows;
}
