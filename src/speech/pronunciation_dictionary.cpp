/*
 * Collects pronunciations for a set of keys: one scan of the dictionary text keeps only the lines
 * whose head word is wanted, and Flite's guesses then fill in the keys the dictionary lacks.
 */
#include "speech/pronunciation_dictionary.h"

#include "speech/guessed_pronunciation.h"

#include <QByteArrayView>
#include <QFile>

namespace {

// "good(2)" is an alternative of "good".
QByteArrayView headWord(QByteArrayView word) {
    const qsizetype bracket = word.indexOf('(');
    // A bracket at position 0 keeps the word whole; "good(2)" files its phones under "good", after
    // "good" itself.
    return bracket > 0 ? word.first(bracket) : word;
}

} // namespace

Pronunciations readDictionaryEntries(const QString& dictionaryFile, const QSet<QString>& keys) {
    QFile file(dictionaryFile);
    if (keys.isEmpty() || !file.open(QIODevice::ReadOnly))
        return {};
    // Keys become UTF-8 bytes, so each line is matched without being decoded.
    QSet<QByteArray> wanted;
    for (const QString& key : keys)
        wanted.insert(key.toUtf8());
    const QByteArray text = file.readAll();
    Pronunciations entries;
    QByteArrayView rest(text);
    while (!rest.isEmpty()) {
        const qsizetype lineEnd = rest.indexOf('\n');
        const QByteArrayView line = lineEnd < 0 ? rest : rest.first(lineEnd);
        // A last line without a line feed is still read.
        rest = lineEnd < 0 ? QByteArrayView() : rest.sliced(lineEnd + 1);
        const qsizetype space = line.indexOf(' ');
        // An empty line, or one with no space or starting with one, names no word.
        if (space <= 0)
            continue;
        const QByteArrayView word = headWord(line.first(space));
        if (!wanted.contains(word.toByteArray()))
            continue;
        // Trimming drops a carriage return from files with CRLF line ends.
        entries[QString::fromUtf8(word)].append(QString::fromUtf8(line.sliced(space + 1)).trimmed());
    }
    return entries;
}

Pronunciations lessonPronunciations(const QString& dictionaryFile, const QSet<QString>& keys) {
    Pronunciations pronunciations = readDictionaryEntries(dictionaryFile, keys);
    for (const QString& key : keys) {
        if (pronunciations.contains(key))
            continue;
        const QStringList guessed = guessedPronunciations(key);
        if (!guessed.isEmpty())
            pronunciations[key] = guessed;
    }
    return pronunciations;
}
