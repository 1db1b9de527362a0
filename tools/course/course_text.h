#pragma once

#include "timed_sentences.h"

#include <QList>
#include <QString>

// One sentence of a course text, as a learner types it.
struct TextSentence {
    int lesson = 0;
    QString text;
    int line = 0; // where the sentence starts in the text
};

struct CourseText {
    QList<TextSentence> sentences; // in text order, lessons 1, 2, 3, ...
    QList<DroppedLine> dropped;    // lines and sentences without English, in line order
    QList<LineWarning> warnings;   // lines used that are worth a look
    int problemLine = 0;           // a heading that contradicts the lesson count; 0 when none
    QString problem;
};

// The lessons and sentences of a plain text. Lines run on within a paragraph and are cut into sentences
// (see splitSentences). A blank line or a heading "# Lesson N" starts the next lesson, and N must be its
// number; lessons without a sentence are not counted. Other lines starting with "#" are comments. Each
// line keeps only its English, in keyboard characters (see englishPart), so a Chinese translation may
// follow the English on its line or stand on a line of its own.
CourseText readCourseText(const QString& text);
