/*
 * Checks readCourseText, which turns a course's plain text into numbered lessons of sentences. The
 * data-driven test feeds short texts and compares each sentence as "lesson text" through describe.
 * Other tests check the line numbers kept for sentences and for dropped lines, the problem and
 * problemLine set when a heading's number disagrees with the lesson count, and how an over-long
 * sentence is cut. The expectations show lessons starting at 1 and moving on at a blank line or a
 * "# Lesson" heading.
 */
#include "course_text.h"

#include <QTest>

namespace {

// "1 Good morning." per sentence: its lesson, then its text.
QStringList describe(const CourseText& course) {
    // Sentences are compared in the order readCourseText returns them, so a change of order fails
    // the test.
    QStringList lines;
    for (const TextSentence& sentence : course.sentences)
        lines.append(QStringLiteral("%1 %2").arg(sentence.lesson).arg(sentence.text));
    return lines;
}

} // namespace

class TestCourseText : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void splitsSentencesAndLessons_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("sentences");
        // clang-format off
        QTest::newRow("three ends") << "Hello. How are you? Fine!"
                                    << QStringList{"1 Hello.", "1 How are you?", "1 Fine!"};
        QTest::newRow("titles") << "Mr. and Mrs. Smith met Dr. Jones. Ms. Lee and Prof. Wu came."
                                << QStringList{"1 Mr. and Mrs. Smith met Dr. Jones.", "1 Ms. Lee and Prof. Wu came."};
        // "Mr." never ends a sentence, even before the capital in "Brown", yet the full stop after
        // "Brown" does.
        QTest::newRow("title before a capital") << "I saw Mr. Brown. He waved."
                                                << QStringList{"1 I saw Mr. Brown.", "1 He waved."};
        QTest::newRow("e.g. and i.e.") << "Take fruit, e.g. Apples. Or nuts, i.e. Peanuts. Done."
                                       << QStringList{"1 Take fruit, e.g. Apples.", "1 Or nuts, i.e. Peanuts.",
                                                      "1 Done."};
        QTest::newRow("U.S. within a sentence") << "He moved to the U.S. in 1990. Then he worked."
                                                << QStringList{"1 He moved to the U.S. in 1990.", "1 Then he worked."};
        // "U.S." ends the sentence when a capitalised word follows, unlike "e.g." above, which
        // stays inside its sentence before "Apples".
        QTest::newRow("U.S. at the end") << "She lives in the U.S. Her son does too."
                                         << QStringList{"1 She lives in the U.S.", "1 Her son does too."};
        QTest::newRow("a.m. before lower case") << "We met at 9 a.m. and left. It rained."
                                                << QStringList{"1 We met at 9 a.m. and left.", "1 It rained."};
        QTest::newRow("decimals and prices") << "It weighs 3.5 kilos. It costs $2.50. Cheap."
                                             << QStringList{"1 It weighs 3.5 kilos.", "1 It costs $2.50.", "1 Cheap."};
        QTest::newRow("number ends a sentence") << "He was born in 1990. 2000 came soon."
                                                << QStringList{"1 He was born in 1990.", "1 2000 came soon."};
        // "No." before a number is kept inside the sentence. Before the capital in "That", it is a
        // sentence of its own.
        QTest::newRow("No. before a number") << "Take bus No. 5 home. No. That is wrong."
                                             << QStringList{"1 Take bus No. 5 home.", "1 No.", "1 That is wrong."};
        QTest::newRow("initials") << "J. K. Rowling wrote it. George W. Bush read it."
                                  << QStringList{"1 J. K. Rowling wrote it.", "1 George W. Bush read it."};
        QTest::newRow("web address") << "Visit www.example.org today. Thanks."
                                     << QStringList{"1 Visit www.example.org today.", "1 Thanks."};
        QTest::newRow("quote closes the sentence") << "\"Good morning.\" Tom smiled."
                                                   << QStringList{"1 \"Good morning.\"", "1 Tom smiled."};
        QTest::newRow("quote goes on") << "\"Are you OK?\" she asked. \"Yes!\" he said."
                                       << QStringList{"1 \"Are you OK?\" she asked.", "1 \"Yes!\" he said."};
        // Curly quotes and the curly apostrophe must come out as straight ones.
        QTest::newRow("curly quotes") << u"“It’s mine.” She left."_qs
                                      << QStringList{"1 \"It's mine.\"", "1 She left."};
        QTest::newRow("next opens with a quote") << "He stopped. \"Why?\" asked Tom."
                                                 << QStringList{"1 He stopped.", "1 \"Why?\" asked Tom."};
        QTest::newRow("bracket") << "(It was late.) We went home."
                                 << QStringList{"1 (It was late.)", "1 We went home."};
        QTest::newRow("ellipsis goes on") << "Wait... what was that? Nothing."
                                          << QStringList{"1 Wait... what was that?", "1 Nothing."};
        QTest::newRow("ellipsis ends") << "I waited... Then he came."
                                       << QStringList{"1 I waited...", "1 Then he came."};
        // The single ellipsis character is stored as three full stops.
        QTest::newRow("ellipsis character") << u"Well… I don’t know."_qs
                                            << QStringList{"1 Well...", "1 I don't know."};
        QTest::newRow("doubled marks") << "Really?! Yes." << QStringList{"1 Really?!", "1 Yes."};
        QTest::newRow("no final stop") << "Hello there. See you" << QStringList{"1 Hello there.", "1 See you"};
        QTest::newRow("lines run on") << "This sentence runs\nover two lines. Next."
                                      << QStringList{"1 This sentence runs over two lines.", "1 Next."};
        // Several blank lines together, including one of only spaces, start one new lesson, not
        // one per line.
        QTest::newRow("blank line") << "One.\n\nTwo.\n   \n\nThree." << QStringList{"1 One.", "2 Two.", "3 Three."};
        // A heading right after a blank line does not count twice: "Two." stays in lesson 2. Text
        // after a heading's number, as in "Excuse me!", is not a sentence.
        QTest::newRow("headings") << "# Lesson 1\nOne.\n# Lesson 2\n\nTwo. Too.\n\n#lesson 3 Excuse me!\nThree."
                                  << QStringList{"1 One.", "2 Two.", "2 Too.", "3 Three."};
        // Blank lines before the first sentence start no lesson. "#" lines that are not lesson
        // headings are skipped without ending the lesson.
        QTest::newRow("leading blanks and comments") << "\n\n# made for class 3\nOne.\n# a note\nStill one.\n\n\nTwo."
                                                     << QStringList{"1 One.", "1 Still one.", "2 Two."};
        // Parts without English text, such as the Chinese translations, are dropped. The CRLF line
        // end does not affect the result.
        QTest::newRow("translations") << u"Thank you. 谢谢。\n你好吗？\nHow are you?\r\nFine."_qs
                                      << QStringList{"1 Thank you.", "1 How are you?", "1 Fine."};
        // A bare list number "1." and a line of asterisks hold no sentence text and are dropped.
        QTest::newRow("no letters") << "1. Open the door.\n***" << QStringList{"1 Open the door."};
        QTest::newRow("CRLF lessons") << "One.\r\n\r\nTwo.\r\n" << QStringList{"1 One.", "2 Two."};
        // clang-format on
    }
    void splitsSentencesAndLessons() {
        QFETCH(QString, text);
        QFETCH(QStringList, sentences);
        const CourseText course = readCourseText(text);
        // A text that parses must leave problem empty.
        QCOMPARE(course.problem, QString());
        QCOMPARE(describe(course), sentences);
    }

    void tellsTheLinesOfSentencesAndDrops() {
        const CourseText course = readCourseText(u"第一课\nOne. Two\nstill two.\n\n1.\nThree.\n"_qs);
        QCOMPARE(describe(course), (QStringList{"1 One.", "1 Two still two.", "2 Three."}));
        QCOMPARE(course.sentences[0].line, 2);
        QCOMPARE(course.sentences[1].line, 2);
        QCOMPARE(course.sentences[2].line, 6);
        QCOMPARE(course.dropped.size(), 2);
        QCOMPARE(course.dropped[0].line, 1);
        QCOMPARE(course.dropped[1].line, 5);
    }

    void refusesAHeadingWithAnotherNumber_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("problem");
        // clang-format off
        QTest::newRow("skipped number") << "# Lesson 1\nOne.\n# Lesson 3\nThree." << 3
                                        << "this heading starts lesson 2, not 3 (a blank line also starts a lesson)";
        QTest::newRow("paragraph inside") << "# Lesson 1\nOne.\n\nOne more.\n# Lesson 2\nTwo." << 5
                                          << "this heading starts lesson 3, not 2 (a blank line also starts a lesson)";
        // The first heading must number lesson 1, even with no text before it.
        QTest::newRow("not from 1") << "# Lesson 5\nFive." << 1
                                    << "this heading starts lesson 1, not 5 (a blank line also starts a lesson)";
        // clang-format on
    }
    void refusesAHeadingWithAnotherNumber() {
        QFETCH(QString, text);
        QFETCH(int, line);
        QFETCH(QString, problem);
        const CourseText course = readCourseText(text);
        // problemLine is the 1-based line of the offending heading.
        QCOMPARE(course.problemLine, line);
        QCOMPARE(course.problem, problem);
    }

    // A sentence too long to practise and without a blank is cut between characters, never between the two
    // halves of one beyond U+FFFF.
    void cutsALongSentenceBetweenCharacters() {
        // One 'a' and 450 emoji make 901 UTF-16 units. The leading 'a' puts every surrogate pair
        // at an odd index, so a cut after an even number of units would split a pair.
        const QString sentence = u'a' + QString(u"😀"_qs).repeated(450);
        const CourseText course = readCourseText(sentence);
        // 901 units must come out as exactly three pieces.
        QCOMPARE(course.sentences.size(), 3);
        QString joined;
        for (const TextSentence& piece : course.sentences) {
            QVERIFY2(piece.text.isValidUtf16(), qPrintable(piece.text));
            joined += piece.text;
        }
        // Concatenating the pieces without separators must give the sentence back, so no unit is
        // lost or added.
        QCOMPARE(joined, sentence);
    }
};

QTEST_GUILESS_MAIN(TestCourseText)
#include "test_course_text.moc"
