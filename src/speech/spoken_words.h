#pragma once

#include <QString>
#include <QStringList>

// The words of a sentence that can be said, as written: runs of letters and digits, with the apostrophes,
// hyphens and digit separators inside them ("Smith's", "well-known", "5,000"); punctuation around them and
// tokens without a letter or digit are left out.
QStringList spokenWords(const QString& sentence);

// The form a word is looked up by in the pronunciation dictionary: lower case.
QString pronunciationKey(const QString& word);
