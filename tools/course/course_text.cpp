/*
 * Reads a plain course text, line by line, into lessons and sentences. TextReader holds the state.
 * Lines of English gather into a Paragraph until a blank line, a heading or the end of the text,
 * and then the paragraph is cut into sentences, each traced back to the line it starts on. A
 * heading whose number is not the next lesson's sets a problem and stops the reading. Drops and
 * warnings are appended as paragraphs end, so they are then stably sorted by line, and entries of
 * one line keep their order.
 */
#include "course_text.h"

#include "course_messages.h"
#include "course_sentence.h"
#include "english_text.h"
#include "sentence_splitter.h"

#include <QRegularExpression>
#include <QStringList>
#include <algorithm>

namespace {

// A paragraph's lines joined by blanks, and where each line starts in it.
struct Paragraph {
    QString text;
    QList<qsizetype> lineStarts;
    QList<int> lineNumbers;

    void add(const QString& english, int line) {
        if (!text.isEmpty())
            text += u' ';
        lineStarts.append(text.size());
        lineNumbers.append(line);
        text += english;
    }

    int lineAt(qsizetype offset) const {
        qsizetype index = lineStarts.size() - 1;
        while (index > 0 && lineStarts[index] > offset)
            --index;
        return lineNumbers[index];
    }
};

class TextReader {
public:
    CourseText read(const QString& text) {
        // CRLF, CR and LF each end a line, and lines are numbered from 1. The loop stops after the
        // first line that sets a problem.
        const QStringList lines = text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
        for (qsizetype index = 0; index < lines.size() && course.problem.isEmpty(); ++index)
            readLine(lines[index], int(index) + 1);
        // The last paragraph has no blank line after it, so it is ended here.
        endParagraph();
        std::stable_sort(course.dropped.begin(), course.dropped.end(),
                         [](const DroppedLine& a, const DroppedLine& b) { return a.line < b.line; });
        std::stable_sort(course.warnings.begin(), course.warnings.end(),
                         [](const LineWarning& a, const LineWarning& b) { return a.line < b.line; });
        return course;
    }

private:
    void readLine(const QString& line, int number) {
        // Matches "# Lesson 2" in any case and with any spacing. The \b keeps "# lesson 2x" from
        // matching, so that line falls through to the comment rule.
        static const QRegularExpression heading(QStringLiteral("^\\s*#\\s*lesson\\s+(\\d+)\\b"),
                                                QRegularExpression::CaseInsensitiveOption);
        if (line.trimmed().isEmpty())
            return endLesson();
        const QRegularExpressionMatch match = heading.match(line);
        if (match.hasMatch())
            return startLesson(match.captured(1).toInt(), number);
        // Any other line starting with # is a comment and is skipped without a drop note.
        if (line.trimmed().startsWith(u'#'))
            return;
        const QString english = englishPart(line);
        // A line without English is dropped at once and does not end the paragraph, so the lines
        // around it still run together.
        if (english.isEmpty())
            course.dropped.append({number, CourseMessages::tr("no English text")});
        else
            paragraph.add(english, number);
    }

    void endParagraph() {
        for (const SentenceSpan& span : splitSentences(paragraph.text)) {
            const int line = paragraph.lineAt(span.start);
            // englishPart runs again on each sentence, because a sentence cut from the joined text
            // may hold only punctuation or Chinese.
            const QString sentence = englishPart(paragraph.text.mid(span.start, span.length));
            if (sentence.isEmpty())
                course.dropped.append({line, CourseMessages::tr("no English text")});
            else
                addSentence(sentence, line);
        }
        // The reset makes the next paragraph's offsets start again at 0.
        paragraph = {};
    }

    // The sentence as the course takes it: split when too long to practise, told when it cannot be typed.
    void addSentence(const QString& sentence, int line) {
        const QStringList pieces = sentencePieces(sentence);
        // The split warning is given once per sentence, the untypeable warning once per piece;
        // every piece keeps the sentence's starting line.
        if (pieces.size() > 1)
            course.warnings.append(
                {line, CourseMessages::tr("%1 characters, split into %2 sentences at its punctuation")
                           .arg(sentence.size())
                           .arg(pieces.size())});
        for (const QString& piece : pieces) {
            if (const QString warning = untypeableWarning(piece); !warning.isEmpty())
                course.warnings.append({line, warning, untypeableCharacters(piece)});
            course.sentences.append({lesson, piece, line});
        }
    }

    void endLesson() {
        endParagraph();
        // The number moves on only when the current lesson got a sentence, so several blank lines
        // in a row, or a blank line before the first sentence, skip no number.
        if (!course.sentences.isEmpty() && course.sentences.back().lesson == lesson)
            ++lesson;
    }

    void startLesson(int number, int line) {
        endLesson();
        // The lesson is ended first, so the heading is compared with the number the next sentence
        // would take. After lesson 1 has sentences, "# Lesson 2" fits and "# Lesson 3" sets the
        // problem. A heading right after a blank line also fits, because the blank line already
        // moved the number on.
        if (number != lesson) {
            course.problemLine = line;
            course.problem =
                CourseMessages::tr("this heading starts lesson %1, not %2 (a blank line also starts "
                                   "a lesson)")
                    .arg(lesson)
                    .arg(number);
        }
    }

    CourseText course;
    Paragraph paragraph;
    int lesson = 1;
};

} // namespace

CourseText readCourseText(const QString& text) {
    return TextReader().read(text);
}
