#pragma once

#include <QSet>
#include <QString>
#include <QStringList>
#include <map>

// Pronunciations by key (pronunciationKey), each one line of the recogniser's phones ("G UH D"), the
// dictionary's first.
using Pronunciations = std::map<QString, QStringList>;

// The entries of a dictionary file in the recogniser's format ("good G UH D", alternatives as
// "good(2) G IH D") for the given keys only: loading all of the English dictionary into the recogniser
// takes seconds and tens of MiB, one pass over its text a few tens of milliseconds.
Pronunciations readDictionaryEntries(const QString& dictionaryFile, const QSet<QString>& keys);

// The keys' pronunciations: the dictionary's, else Flite's; a key with neither is left out.
Pronunciations lessonPronunciations(const QString& dictionaryFile, const QSet<QString>& keys);
