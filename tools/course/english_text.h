#pragma once

#include <QString>

// The English part of a line of course text, in the characters a learner types (see typeableForm).
// A Chinese translation after the English (on the same line, perhaps behind " / ") is cut off, blanks are
// collapsed. Empty when the line holds no English: a title of Chinese only, a number, punctuation.
QString englishPart(const QString& line);

// The line with markup of subtitle files removed: tags such as <i>, <c.yellow>, <v Tom> or <00:01.500>,
// {\an8} style overrides, and the entities &amp; &lt; &gt; &quot; &apos; &nbsp;.
QString withoutMarkup(const QString& line);
