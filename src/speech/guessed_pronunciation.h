#pragma once

#include <QString>
#include <QStringList>

// Pronunciations for a word the recogniser's dictionary lacks, made by Flite: its own lexicon, else its
// letter-to-sound rules; numbers ("12", "5,000", "1990", "3rd") as they are read. In the recogniser's phones,
// upper case and without stress marks ("HH AH L OW"); nothing when Flite has none to give.
QStringList guessedPronunciations(const QString& key);
