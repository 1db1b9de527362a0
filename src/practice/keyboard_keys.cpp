/*
 * Replaces typographic quotes, dashes, ellipses and fixed-width spaces with the plain keys they
 * stand for, and judges whether a character can be typed from that result.
 */
#include "keyboard_keys.h"

#include <algorithm>

QString keyboardKeys(QChar character) {
    switch (character.unicode()) {
    case u'‘':
    case u'’':
    case u'‚':
    case u'‛':
        return QStringLiteral("'");
    case u'“':
    case u'”':
    case u'„':
        return QStringLiteral("\"");
    case u'‐':
    case u'‑':
    case u'‒':
    case u'–':
    case u'—':
    case u'−':
        return QStringLiteral("-");
    case u'…':
        return QStringLiteral("...");
    case u'\u00a0':
    case u'\u202f':
        return QStringLiteral(" ");
    default:
        return QString(character);
    }
}

bool keyboardTypes(QChar character) {
    const QString keys = keyboardKeys(character);
    // Every key must fall between blank and tilde: '—' becomes '-' and passes, while 'é' stays
    // itself and fails.
    return std::all_of(keys.begin(), keys.end(), [](QChar key) { return key >= u' ' && key <= u'~'; });
}
