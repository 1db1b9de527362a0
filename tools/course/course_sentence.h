#pragma once

#include <QString>
#include <QStringList>

// The rule every sentence keeps that enters a course, whichever command brings it in (build, import,
// speak): no control characters; no longer than a learner can practise in one go; in the characters a
// keyboard types, or else told.

// The longest sentence import and speak make, about 30 seconds of speech; a longer one is split. build,
// which cannot split a recording, warns about a longer one.
constexpr qsizetype longestCourseSentence = 400;

// The text in characters an English keyboard types where a clear equivalent exists: curly quotes and
// apostrophes become ' and ", dashes -, the ellipsis ..., full-width letters, digits and punctuation their
// ASCII forms (a full-width comma or stop before a word keeps the blank its width stood for), odd spaces a
// blank, ligatures and fractions their letters and digits (½: 1/2), × x, ° and ℃ "degrees" and "degrees C",
// ß ss, æ ae, œ oe, ø o, ł l; accents are dropped. Control and formatting characters (NUL, ESC, bidi
// marks) are left out. Characters without a clear equivalent (£, ¥, €, emoji) stay.
QString typeableForm(const QString& text);

// The sentence as pieces of at most longestCourseSentence characters, split after the last sentence end
// that leaves a piece that long, else after a comma, semicolon, colon or dash, else at a blank; one piece
// when it is short enough.
QStringList sentencePieces(const QString& sentence);

// The characters of a sentence that no English keyboard types, each once, unprintable ones as "U+0007".
QStringList untypeableCharacters(const QString& sentence);

// A warning about the characters of a sentence that no English keyboard types, so that no learner can type
// it in full; empty when there are none.
QString untypeableWarning(const QString& sentence);

// Why a sentence cannot be stored at all: empty, holding a control character, or longer than the practice
// screens take. Empty when it can.
QString sentenceProblem(const QString& sentence);
