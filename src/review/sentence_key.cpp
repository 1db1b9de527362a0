/*
 * Reduces a sentence to a key: trimmed, single-spaced, lower-case text, hashed with SHA-1 and cut
 * to 8 bytes.
 */
#include "sentence_key.h"

#include <QCryptographicHash>

QString normalisedSentence(const QString& text) {
    return text.simplified().toLower();
}

QString sentenceHash(const QString& text) {
    const QByteArray digest =
        QCryptographicHash::hash(normalisedSentence(text).toUtf8(), QCryptographicHash::Sha1);
    return QString::fromLatin1(digest.left(8).toHex());
}
