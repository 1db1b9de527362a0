#pragma once

#include "content/decoded_audio.h"
#include "content/lesson_file_writer.h"

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// What a run of lexorin-course left: its exit code (-1 when it crashed or was killed) and its output.
struct ToolRun {
    int exitCode = -1;
    QString output;
    QString errors;
};

// Runs lexorin-course in the folder and waits for it.
ToolRun runCourseTool(const QStringList& arguments, const QString& workingFolder,
                      const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment());

// lexorin-course with a runtime folder of its own: the program's lock lives there, away from any real copy
// of Lexorin.
struct PrivateRuntime {
    PrivateRuntime() { environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), folder.path()); }
    ToolRun run(const QStringList& arguments, const QString& workingFolder) const {
        return runCourseTool(arguments, workingFolder, environment);
    }

    QTemporaryDir folder;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
};

// Every record of a lesson file in stored order; empty when it cannot be opened with the build's password.
QList<LessonRow> readLessonRows(const QString& path);

// A record's sound as the program's player decodes it; empty when it cannot be decoded.
DecodedAudio playedRecording(const QByteArray& mp3);

// The names in a folder, hidden ones too, sorted: what a run left behind.
QStringList entriesOf(const QString& folder);
