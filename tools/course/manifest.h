#pragma once

#include <QByteArray>
#include <QDir>
#include <QList>
#include <QString>

// One sentence line of a course manifest: lesson, sentence, audio file, normal, male, separated by tabs.
struct ManifestRow {
    int line = 0;
    int lesson = 0;
    QString sentence;
    QString audioFile; // absolute
    bool normal = true;
    bool male = true;
};

// Something wrong on one line of the manifest.
struct ManifestProblem {
    int line = 0;
    QString message;
};

struct Manifest {
    QList<ManifestRow> rows;
    QList<ManifestProblem> problems;
    // Things that do not stop the build but that the author should look at.
    QList<ManifestProblem> warnings;
};

// Reads a manifest: UTF-8 text, blank lines and lines starting with '#' ignored, fields taken literally
// (no quoting). Relative audio paths are resolved against the manifest's folder. Rows must keep the lesson
// order; a line with a problem is left out of the rows.
Manifest parseManifest(const QByteArray& text, const QDir& manifestFolder);
