#pragma once

#include <QString>
#include <QStringList>

// The catalogue's word on a lesson file: one line per series that uses the file's name, each telling
// whether the counts match.
struct CatalogueVerdict {
    QStringList lines;
    bool mismatch = false;
};

CatalogueVerdict checkAgainstCatalogue(const QString& fileName, int lessonCount, int sentenceCount);
