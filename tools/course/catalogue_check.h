#pragma once

#include <QString>
#include <QStringList>

// The catalogue's word on a lesson file: one line per series that uses the file's name, each telling
// whether the counts match or the file is a course of the learner's own in that series' slot.
struct CatalogueVerdict {
    QStringList lines;
};

CatalogueVerdict checkAgainstCatalogue(const QString& fileName, int lessonCount, int sentenceCount);
