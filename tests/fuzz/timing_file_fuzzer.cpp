// Feeds arbitrary bytes to the course tool's text readers as a lyrics, subtitle or course text file, and
// stops the fuzzer on the first sentence that breaks the rule every sentence of a course keeps.

#include "course_sentence.h"
#include "course_text.h"
#include "lrc_parser.h"
#include "subtitle_parser.h"
#include "text_decoding.h"

#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void broken(const char* rule, const QString& sentence) {
    std::fprintf(stderr, "sentence rule broken: %s\nsentence (first 200 characters): %s\n", rule,
                 sentence.left(200).toUtf8().toPercentEncoding(" ").constData());
    std::abort();
}

bool isBidiControl(char32_t c) {
    return c == 0x061C || c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) ||
           (c >= 0x2066 && c <= 0x2069);
}

// C0, DEL, C1 and bidi controls by their numbers, so that a fault in the rule's own tests of categories
// does not hide here; other formatting characters, line separators and lone surrogates by category.
bool isControl(char32_t c) {
    const QChar::Category category = QChar::category(c);
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || isBidiControl(c) || category == QChar::Other_Control ||
           category == QChar::Other_Format || category == QChar::Separator_Line ||
           category == QChar::Separator_Paragraph || category == QChar::Other_Surrogate;
}

bool isKeyboardAscii(char32_t c) {
    return c >= 0x20 && c <= 0x7E;
}

// A character outside the keyboard's may stay only when the rule knows no typeable form for it, and then
// the sentence is warned about.
void checkTypeable(const QString& piece) {
    for (const char32_t c : piece.toUcs4()) {
        if (isKeyboardAscii(c))
            continue;
        const QString character = QString::fromUcs4(&c, 1);
        if (typeableForm(character) != character)
            broken("a character with a typeable form was kept", piece);
        if (untypeableWarning(piece).isEmpty())
            broken("an untypeable character without a warning", piece);
    }
}

// A sentence as a course stores it.
void checkPiece(const QString& piece) {
    if (piece.isEmpty())
        broken("an empty sentence", piece);
    if (piece.size() > longestCourseSentence)
        broken("longer than the longest course sentence", piece);
    // toUcs4 would turn half a surrogate pair into U+FFFD.
    if (!piece.isValidUtf16())
        broken("half a surrogate pair", piece);
    for (const char32_t c : piece.toUcs4()) {
        if (isControl(c))
            broken("a control character", piece);
    }
    checkTypeable(piece);
    if (!sentenceProblem(piece).isEmpty())
        broken("a sentence export refuses", piece);
}

// A timed sentence as import takes it: split into pieces when too long.
void checkTimedText(const QString& text) {
    if (text.isEmpty())
        broken("an empty timed sentence", text);
    for (const QString& piece : sentencePieces(text))
        checkPiece(piece);
}

void checkTimes(const TimedSentence& sentence, const TimedSentence* previous) {
    if (sentence.startMs < 0)
        broken("a negative start", sentence.text);
    if (sentence.endMs && *sentence.endMs <= sentence.startMs)
        broken("an end not after the start", sentence.text);
    if (previous && sentence.startMs < previous->startMs)
        broken("sentences out of time order", sentence.text);
    if (sentence.line < 1)
        broken("no line in the file", sentence.text);
}

void checkTimed(const TimedSentences& timed) {
    for (qsizetype index = 0; index < timed.sentences.size(); ++index) {
        const TimedSentence& sentence = timed.sentences[index];
        checkTimes(sentence, index > 0 ? &timed.sentences[index - 1] : nullptr);
        checkTimedText(sentence.text);
    }
}

// Lyrics time lines by their stamps alone: one sentence per time, ending where the next stamped line starts,
// so only the last may run to the end of the recording.
void checkLyrics(const TimedSentences& lyrics) {
    checkTimed(lyrics);
    for (qsizetype index = 0; index + 1 < lyrics.sentences.size(); ++index) {
        const TimedSentence& sentence = lyrics.sentences[index];
        const TimedSentence& next = lyrics.sentences[index + 1];
        if (next.startMs == sentence.startMs)
            broken("two sentences at one time", next.text);
        if (!sentence.endMs || *sentence.endMs > next.startMs)
            broken("a sentence running into the next", sentence.text);
    }
}

void checkCourseText(const CourseText& course) {
    for (const TextSentence& sentence : course.sentences)
        checkPiece(sentence.text);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString text = decodeCourseText(bytes).text;
    checkLyrics(parseLrc(text));
    checkTimed(parseSrt(text));
    checkTimed(parseVtt(text));
    checkCourseText(readCourseText(text));
    return 0;
}
