#pragma once

#include <QChar>
#include <QString>

// The keys that type a character on an English keyboard: the character itself, or for the typographic
// forms that word processors put into text the plain keys they stand for (’ ‘ → ', “ ” → ", – — → -,
// … → ..., a non-breaking space → a blank).
QString keyboardKeys(QChar character);

// True when an English keyboard types the character, itself or through its plain keys.
bool keyboardTypes(QChar character);
