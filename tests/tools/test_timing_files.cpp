/*
 * Checks how course text is read: decodeCourseText turns raw bytes into text plus per-line
 * warnings, englishPart reduces one line to the English a learner types, and parseLrc, parseSrt
 * and parseVtt turn decoded text into timed sentences and dropped lines. Each parser test runs its
 * bytes through decodeCourseText first. It then flattens the result with describe and
 * describeDropped into string lists, so a whole file's outcome compares in one QCOMPARE. The
 * encoding helpers build input bytes from readable text with Qt's encoders.
 */
#include "english_text.h"
#include "lrc_parser.h"
#include "subtitle_parser.h"
#include "text_decoding.h"

#include <QStringEncoder>
#include <QTest>

namespace {

// "1000-3500 Hello." per sentence; an end of "end" runs to the end of the recording.
QStringList describe(const TimedSentences& timed) {
    QStringList lines;
    for (const TimedSentence& sentence : timed.sentences)
        lines.append(QStringLiteral("%1-%2 %3")
                         .arg(sentence.startMs)
                         .arg(sentence.endMs ? QString::number(*sentence.endMs) : QStringLiteral("end"))
                         .arg(sentence.text));
    return lines;
}

// "3: no English text" per dropped line.
QStringList describeDropped(const TimedSentences& timed) {
    QStringList lines;
    for (const DroppedLine& dropped : timed.dropped)
        lines.append(QStringLiteral("%1: %2").arg(dropped.line).arg(dropped.reason));
    return lines;
}

// Qt looks the codec up by name; the result builds the GB18030 and GBK rows from readable text.
QByteArray gb18030(const QString& text) {
    QStringEncoder encoder("GB18030");
    return encoder(text);
}

// Used by the rows in which the decoder must recognise UTF-16 and its byte order without a
// byte-order mark.
QByteArray utf16(const QString& text, QStringConverter::Encoding encoding) {
    QStringEncoder encoder(encoding);
    return encoder(text);
}

// u8 literals are char8_t arrays in C++20, so they are reinterpreted as char. QByteArray copies up
// to the first zero byte, so a literal here must hold no embedded NUL.
QByteArray utf8(const char8_t* text) {
    return QByteArray(reinterpret_cast<const char*>(text));
}

} // namespace

class TestTimingFiles : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each row gives raw bytes and the text decodeCourseText must return for them.
    void decodesTheEncodingsChineseMaterialComesIn_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        // clang-format off
        QTest::newRow("UTF-8") << utf8(u8"Fine. 很好") << u"Fine. 很好"_qs;
        // The byte-order mark is consumed, not left at the start of the text.
        QTest::newRow("UTF-8 with BOM") << utf8(u8"\uFEFFFine. 很好") << u"Fine. 很好"_qs;
        QTest::newRow("UTF-16 with BOM") << QByteArray::fromHex("fffe46006900") << u"Fi"_qs;
        // With no byte-order mark the decoder must still find UTF-16 and its byte order. This row
        // and the next differ in byte order, with CRLF and Chinese in this one.
        QTest::newRow("UTF-16LE without BOM") << utf16(u"[00:01.00]Fine. 很好\r\n[00:02.00]丁一"_qs, QStringConverter::Utf16LE)
                                              << u"[00:01.00]Fine. 很好\r\n[00:02.00]丁一"_qs;
        QTest::newRow("UTF-16BE without BOM") << utf16(u"[00:01.00]Fine. 很好\n"_qs, QStringConverter::Utf16BE)
                                              << u"[00:01.00]Fine. 很好\n"_qs;
        // Legacy GBK bytes come with no marker naming their encoding.
        QTest::newRow("GBK bytes") << QByteArray::fromHex("c4e3bac3c2f0a3bf") << u"你好吗？"_qs;
        // Characters outside GBK, reached only through GB18030's four-byte sequences, must decode
        // too, including one beyond the Basic Multilingual Plane.
        QTest::newRow("GB18030 four-byte") << QByteArray::fromHex("8139ee3995328236") << u"\u3400\U00020000"_qs;
        // Plain ASCII must pass through unchanged.
        QTest::newRow("ASCII") << QByteArray("[00:01.00]Hi.") << u"[00:01.00]Hi."_qs;
        // clang-format on
    }
    void decodesTheEncodingsChineseMaterialComesIn() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        const DecodedText decoded = decodeCourseText(bytes);
        QCOMPARE(decoded.text, text);
        // Every row is a file in one encoding, so none may raise a warning.
        QVERIFY(decoded.warnings.isEmpty());
    }

    // Each line is decoded on its own. Every line not in the file's main encoding is reported by
    // its line number, counted from 1, with both encodings named.
    void readsEachLineInItsOwnEncodingWhenTheyAreMixed_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("warnings");
        // clang-format off
        QTest::newRow("a GBK line in UTF-8")
            << utf8(u8"[00:01.00]It’s mine — thank you.\n[00:03.00]Fine. 很好\n") + gb18030(u"[00:05.00]Yes. 是的"_qs)
            << u"[00:01.00]It’s mine — thank you.\n[00:03.00]Fine. 很好\n[00:05.00]Yes. 是的"_qs
            << QStringList{"3: read as GB18030, while most of the file is UTF-8"};
        QTest::newRow("a UTF-8 line in GBK")
            << gb18030(u"[00:01.00]你好\n[00:02.00]再见\n"_qs) + utf8(u8"[00:03.00]It’s mine.")
            << u"[00:01.00]你好\n[00:02.00]再见\n[00:03.00]It’s mine."_qs
            << QStringList{"3: read as UTF-8, while most of the file is GB18030"};
        // Here the odd line is read as windows-1252, as its warning says.
        QTest::newRow("a Latin-1 line in UTF-8")
            << utf8(u8"Très bien.\nÇa va.\n") + QByteArray("Caf\xe9 \x85 pla\xeet.")
            << u"Très bien.\nÇa va.\nCafé … plaît."_qs
            << QStringList{"3: read as windows-1252, while most of the file is UTF-8"};
        // CRLF survives decoding untouched, so line endings are left for the parsers to handle.
        QTest::newRow("all GBK: no warning")
            << gb18030(u"[00:01.00]你好 Hi.\r\n[00:02.00]再见 Bye.\r\n"_qs)
            << u"[00:01.00]你好 Hi.\r\n[00:02.00]再见 Bye.\r\n"_qs << QStringList{};
        // clang-format on
    }
    void readsEachLineInItsOwnEncodingWhenTheyAreMixed() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QFETCH(QStringList, warnings);
        const DecodedText decoded = decodeCourseText(bytes);
        QCOMPARE(decoded.text, text);
        // Warnings are flattened to "line: message" so the list, order included, compares in one
        // step.
        QStringList told;
        for (const LineWarning& warning : decoded.warnings)
            told.append(QStringLiteral("%1: %2").arg(warning.line).arg(warning.message));
        QCOMPARE(told, warnings);
    }

    // Each row is one line of course text and the English englishPart must leave of it: typography
    // folded to what a keyboard types, translations and other non-English dropped.
    void keepsTheEnglishAsALearnerTypesIt_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("english");
        // clang-format off
        QTest::newRow("plain") << "Good morning, Tom." << "Good morning, Tom.";
        // Curly quotes and apostrophes become straight ones.
        QTest::newRow("curly quotes") << u"“It’s mine,” he said."_qs << "\"It's mine,\" he said.";
        QTest::newRow("dashes and ellipsis") << u"Wait—no… it’s 9–5."_qs << "Wait-no... it's 9-5.";
        // Each of these wider or non-breaking spaces becomes one ordinary space.
        QTest::newRow("no-break spaces") << u"Mr.\u00A0Smith\u202Fis\u3000here."_qs << "Mr. Smith is here.";
        QTest::newRow("full-width punctuation") << u"Yes，I do！（Really？）"_qs << "Yes, I do! (Really?)";
        // A full-width comma or full stop gains a space when a word follows directly, so
        // "Anna，and" becomes "Anna, and". The next row shows no second space is added when a blank
        // is already there.
        QTest::newRow("full-width comma before a word") << u"Anna，and Tom。Bye"_qs << "Anna, and Tom. Bye";
        QTest::newRow("full-width comma before a blank") << u"Anna， and"_qs << "Anna, and";
        QTest::newRow("full-width letters") << u"ＢＢＣ news"_qs << "BBC news";
        QTest::newRow("accents") << u"A café in Zürich."_qs << "A cafe in Zurich.";
        // Symbols with a spoken form are written out: × as x, ½ as 1/2, ℃ as " degrees C".
        QTest::newRow("times, fractions, degrees") << u"3×4, ½ cup at 30℃ or 86°F."_qs << "3x4, 1/2 cup at 30 degrees C or 86 degrees F.";
        // Letters that carry no separable accent get an ASCII spelling instead: ß as ss, Æ as AE,
        // ł as l.
        QTest::newRow("letters with no accent to drop") << u"Straße, Æsop, cœur, Øst, Łódź."_qs << "Strasse, AEsop, coeur, Ost, Lodz.";
        // Control characters go but the text after them stays, so an escape sequence leaves its
        // printable tail "[2J".
        QTest::newRow("control characters left out") << u"Ring\x07 the\x00 bell\x1B[2J."_qs << "Ring the bell[2J.";
        QTest::newRow("bidi marks left out") << u"Left\u202E right\u200F."_qs << "Left right.";
        // What has no plain equivalent is kept as typed rather than dropped.
        QTest::newRow("no clear equivalent kept") << u"It costs £5 or ¥40 😀."_qs << u"It costs £5 or ¥40 😀."_qs;
        // From here on, Chinese after the English is cut, together with whatever separator or
        // bracket introduces it.
        QTest::newRow("translation after") << u"How are you? 你好吗？"_qs << "How are you?";
        QTest::newRow("translation behind slash") << u"Thank you. / 谢谢你。"_qs << "Thank you.";
        QTest::newRow("translation in quotes") << u"Hello. “你好”"_qs << "Hello.";
        QTest::newRow("translation in brackets") << u"Sorry (对不起)"_qs << "Sorry";
        QTest::newRow("translation in lenticular brackets") << u"Thank you. 【谢谢】"_qs << "Thank you.";
        QTest::newRow("translation in corner brackets") << u"Hi. 「你好」"_qs << "Hi.";
        QTest::newRow("translation in book title marks") << u"Read it. 《读》"_qs << "Read it.";
        // Straight quotes around English are kept, unlike the curly-quoted translation above.
        QTest::newRow("quoted English kept") << u"He said \"hi\" 他说嗨"_qs << "He said \"hi\"";
        QTest::newRow("apostrophe kept") << u"Tom's book 汤姆的书"_qs << "Tom's book";
        // Tabs and runs of blanks collapse to one space, and both ends are trimmed.
        QTest::newRow("collapsed blanks") << "  Two   blanks\there  " << "Two blanks here";
        QTest::newRow("Chinese only") << u"第一课"_qs << "";
        // English only counts before any Chinese: a line that opens in Chinese gives nothing even
        // when English follows.
        QTest::newRow("Chinese first") << u"第一课 Lesson 1"_qs << "";
        // Digits or punctuation with no letters also give an empty result.
        QTest::newRow("number only") << "12." << "";
        QTest::newRow("punctuation only") << u"——"_qs << "";
        // clang-format on
    }
    void keepsTheEnglishAsALearnerTypesIt() {
        QFETCH(QString, line);
        QFETCH(QString, english);
        QCOMPARE(englishPart(line), english);
    }

    // Each row is an LRC file as bytes, the sentences it yields and its dropped lines. A sentence
    // ends where the next by time begins, and the last runs to the recording's end unless a later
    // stamp closes it.
    void readsLrcAsItReallyComes_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QStringList>("sentences");
        QTest::addColumn<QStringList>("dropped");
        // clang-format off
        QTest::newRow("hundredths")
            << QByteArray("[00:01.00]Hello.\n[00:03.50]Goodbye.\n")
            << QStringList{"1000-3500 Hello.", "3500-end Goodbye."} << QStringList{};
        // A colon before the fraction reads like a point: [00:01:50] is 1 s plus 50 hundredths,
        // 1500 ms.
        QTest::newRow("colon before hundredths")
            << QByteArray("[00:01:50]One.\n[00:02:05]Two.")
            << QStringList{"1500-2050 One.", "2050-end Two."} << QStringList{};
        // [01:02] is 1 min 2 s, 62000 ms.
        QTest::newRow("whole seconds, minutes")
            << QByteArray("[01:02]One.\n[01:05]Two.")
            << QStringList{"62000-65000 One.", "65000-end Two."} << QStringList{};
        // The fraction's length sets its unit: .234 is 234 ms, .5 is 500 ms.
        QTest::newRow("thousandths and tenths")
            << QByteArray("[00:01.234]One.\n[00:02.5]Two.")
            << QStringList{"1234-2500 One.", "2500-end Two."} << QStringList{};
        // Each stamp on a line makes its own sentence with that text. Sorted by time, the two
        // "Again." sentences fall at 1000 and 5000 around "Middle." at 3000, and the bare stamp at
        // 7000 closes the last.
        QTest::newRow("several stamps on a line")
            << QByteArray("[00:01.00][00:05.00]Again.\n[00:03.00]Middle.\n[00:07.00]")
            << QStringList{"1000-3000 Again.", "3000-5000 Middle.", "5000-7000 Again."} << QStringList{};
        // Tag lines such as title or length are neither sentences nor dropped lines.
        QTest::newRow("tags")
            << QByteArray("[ti:Lesson 1]\n[ar:Someone]\n[al:Book 1]\n[by:me]\n[length: 01:10]\n[00:01.00]One.")
            << QStringList{"1000-end One."} << QStringList{};
        // A positive offset moves every stamp earlier: 2000 - 500 = 1500.
        QTest::newRow("positive offset is earlier")
            << QByteArray("[offset:+500]\n[00:02.00]One.\n[00:04.00]Two.")
            << QStringList{"1500-3500 One.", "3500-end Two."} << QStringList{};
        // Placed after the stamps, the offset still applies to all of them: 2000 + 500 = 2500.
        QTest::newRow("negative offset is later")
            << QByteArray("[00:02.00]One.\n[00:04.00]Two.\n[offset:-500]")
            << QStringList{"2500-4500 One.", "4500-end Two."} << QStringList{};
        // Sentences are ordered by time, not by their place in the file.
        QTest::newRow("out of time order")
            << QByteArray("[00:05.00]Two.\n[00:01.00]One.\n[00:09.00]")
            << QStringList{"1000-5000 One.", "5000-9000 Two."} << QStringList{};
        QTest::newRow("CRLF")
            << QByteArray("[00:01.00]One.\r\n[00:02.00]Two.\r\n")
            << QStringList{"1000-2000 One.", "2000-end Two."} << QStringList{};
        QTest::newRow("UTF-8 with BOM")
            << utf8(u8"\uFEFF[00:01.00]One.\n[00:02.00]Two.")
            << QStringList{"1000-2000 One.", "2000-end Two."} << QStringList{};
        QTest::newRow("translation on the same line")
            << utf8(u8"[00:01.00]How are you? 你好吗？\n[00:03.00]Fine, thanks. / 很好，谢谢。")
            << QStringList{"1000-3000 How are you?", "3000-end Fine, thanks."} << QStringList{};
        // A Chinese-only line sharing a stamp with English is dropped as having no English, not as
        // a duplicate time.
        QTest::newRow("translation on its own line")
            << utf8(u8"[00:01.00]How are you?\n[00:01.00]你好吗？\n[00:03.00]很好。\n[00:03.00]Fine.")
            << QStringList{"1000-3000 How are you?", "3000-end Fine."}
            << QStringList{"2: no English text", "3: no English text"};
        QTest::newRow("GB18030 bilingual")
            << gb18030(u"[ti:第一课]\r\n[00:01.00]Good morning, Tom! 早上好，汤姆！\r\n[00:03.00]Fine. 很好。\r\n"_qs)
            << QStringList{"1000-3000 Good morning, Tom!", "3000-end Fine."} << QStringList{};
        QTest::newRow("GB18030 translation lines")
            << gb18030(u"[00:01.00]How are you?\n[00:01.00]你好吗？\n[00:02.00]Fine.\n[00:02.00]很好。"_qs)
            << QStringList{"1000-2000 How are you?", "2000-end Fine."}
            << QStringList{"2: no English text", "4: no English text"};
        // A line with no English is dropped, yet its stamp still ends the sentence before at 3000
        // rather than 5000.
        QTest::newRow("Chinese title ends the sentence before")
            << utf8(u8"[00:01.00]Hello.\n[00:03.00]第二课\n[00:05.00]Bye.")
            << QStringList{"1000-3000 Hello.", "5000-end Bye."} << QStringList{"2: no English text"};
        // A stamp with no text ends the sentence before it and makes none of its own.
        QTest::newRow("empty stamp ends the last sentence")
            << QByteArray("[00:01.00]Hello.\n[00:02.50]\n")
            << QStringList{"1000-2500 Hello."} << QStringList{};
        QTest::newRow("typography")
            << utf8(u8"[00:01.00]“It’s fine—really…” she said.")
            << QStringList{"1000-end \"It's fine-really...\" she said."} << QStringList{};
        // Word-level stamps in angle brackets are removed and the words kept.
        QTest::newRow("word stamps")
            << QByteArray("[00:01.00]<00:01.00>Hello <00:01.50>world.")
            << QStringList{"1000-end Hello world."} << QStringList{};
        // A second line at an existing time is dropped, and the warning names the line that keeps
        // it.
        QTest::newRow("same time twice")
            << QByteArray("[00:01.00]One.\n[00:01.00]Uno.\n[00:02.00]")
            << QStringList{"1000-2000 One."} << QStringList{"2: same time as the sentence on line 1"};
        // An unstamped line is dropped without breaking the sentences around it.
        QTest::newRow("text without stamp")
            << QByteArray("[00:01.00]One.\nstray words\n[00:02.00]Two.")
            << QStringList{"1000-2000 One.", "2000-end Two."} << QStringList{"2: no time stamp"};
        // A stamp past 100 hours is refused with a warning instead of being read.
        QTest::newRow("absurd stamp")
            << QByteArray("[00:01.00]Good.\n[153722867280912:55.807]Absurd.")
            << QStringList{"1000-end Good."} << QStringList{"2: a time past 100 hours, refused"};
        // Only the bad stamp on a line is refused; the good one on the same line still makes its
        // sentence.
        QTest::newRow("absurd stamp beside a good one")
            << QByteArray("[00:01.00][99999999999999999999:00]Twice.\n[00:02.00]")
            << QStringList{"1000-2000 Twice."} << QStringList{"1: a time past 100 hours, refused"};
        // The largest stamp taken: 5999 × 60000 + 59999 = 359999999 ms, one millisecond under 100
        // hours.
        QTest::newRow("last stamp taken")
            << QByteArray("[5999:59.999]Late.")
            << QStringList{"359999999-end Late."} << QStringList{};
        // An offset that would push times past the limit is refused, and the stamps stay where
        // written; the warning points at the offset's line.
        QTest::newRow("absurd offset")
            << QByteArray("[offset:-9223372036854775807]\n[00:01.00]One.")
            << QStringList{"1000-end One."} << QStringList{"1: a time past 100 hours, refused"};
        // clang-format on
    }
    void readsLrcAsItReallyComes() {
        QFETCH(QByteArray, file);
        QFETCH(QStringList, sentences);
        QFETCH(QStringList, dropped);
        // Bytes are decoded first, but decoding warnings are not checked here.
        const TimedSentences timed = parseLrc(decodeCourseText(file).text);
        QCOMPARE(describe(timed), sentences);
        QCOMPARE(describeDropped(timed), dropped);
    }

    // SRT cues keep their own start and end times, and cue numbers are optional. Dropped lines are
    // numbered by the line holding the faulty timing or text.
    void readsSrt_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QStringList>("sentences");
        QTest::addColumn<QStringList>("dropped");
        // clang-format off
        QTest::newRow("numbered cues")
            << QByteArray("1\n00:00:01,000 --> 00:00:02,500\nOne.\n\n2\n00:00:03,000 --> 00:00:04,000\nTwo.\n")
            << QStringList{"1000-2500 One.", "3000-4000 Two."} << QStringList{};
        // A cue's text lines join with a space, with HTML-style tags and the braced positioning
        // code removed.
        QTest::newRow("lines joined, tags gone")
            << QByteArray("1\n00:01:01,000 --> 00:01:04,000\n<i>I said</i>\n{\\an8}<b>no.</b>\n")
            << QStringList{"61000-64000 I said no."} << QStringList{};
        // A Chinese line under the English is left out without a dropped entry, because the cue
        // still has English.
        QTest::newRow("translation line")
            << utf8(u8"1\n00:00:01,000 --> 00:00:02,000\nWhere is it?\n它在哪里？\n")
            << QStringList{"1000-2000 Where is it?"} << QStringList{};
        // When a cue has no English at all, the whole cue goes and its text line is reported.
        QTest::newRow("Chinese-only cue")
            << utf8(u8"1\n00:00:01,000 --> 00:00:02,000\n字幕组\n\n2\n00:00:03,000 --> 00:00:04,000\nYes.")
            << QStringList{"3000-4000 Yes."} << QStringList{"3: no English text"};
        QTest::newRow("CRLF, no numbers, point decimals")
            << QByteArray("00:00:01.000 --> 00:00:02.000\r\nOne.\r\n\r\n00:00:02.000 --> 00:00:03.000\r\nTwo.\r\n")
            << QStringList{"1000-2000 One.", "2000-3000 Two."} << QStringList{};
        // Cues are sorted by start time, whatever their numbers.
        QTest::newRow("out of order")
            << QByteArray("2\n00:00:05,000 --> 00:00:06,000\nTwo.\n\n1\n00:00:01,000 --> 00:00:02,000\nOne.")
            << QStringList{"1000-2000 One.", "5000-6000 Two."} << QStringList{};
        // Each fault is reported once, on the line where it shows: the backwards timing, the
        // unreadable timing, and the text with no timing above it.
        QTest::newRow("broken cues")
            << QByteArray("1\n00:00:03,000 --> 00:00:02,000\nBackwards.\n\n2\n0:0 --> soon\nBad.\n\nLoose text.")
            << QStringList{}
            << QStringList{"2: the cue ends before it starts", "6: unreadable cue timing",
                           "9: no cue timing before the text"};
        QTest::newRow("GB18030")
            << gb18030(u"1\r\n00:00:01,000 --> 00:00:02,000\r\nGood morning! 早上好！\r\n"_qs)
            << QStringList{"1000-2000 Good morning!"} << QStringList{};
        // Hours past the 100-hour limit drop that cue only; the next cue is still read.
        QTest::newRow("absurd hours")
            << QByteArray("1\n2562047788015:00:01,000 --> 2562047788015:00:02,000\nNever.\n\n"
                          "2\n00:00:03,000 --> 00:00:04,000\nYes.")
            << QStringList{"3000-4000 Yes."} << QStringList{"2: a time past 100 hours, refused"};
        // clang-format on
    }
    void readsSrt() {
        QFETCH(QByteArray, file);
        QFETCH(QStringList, sentences);
        QFETCH(QStringList, dropped);
        const TimedSentences timed = parseSrt(decodeCourseText(file).text);
        QCOMPARE(describe(timed), sentences);
        QCOMPARE(describeDropped(timed), dropped);
    }

    // WebVTT accepts timings without hours beside full ones, 01:00:03.000 being 3600000 + 3000 =
    // 3603000 ms. The first row also shows that the header line, Kind line, NOTE and STYLE blocks,
    // cue identifiers and cue settings are skipped.
    void readsWebVtt_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QStringList>("sentences");
        QTest::addColumn<QStringList>("dropped");
        // clang-format off
        QTest::newRow("header, note, style, identifiers, settings")
            << QByteArray("WEBVTT - Lesson 1\nKind: captions\n\nNOTE made by hand\nsecond line\n\n"
                          "STYLE\n::cue { color: yellow }\n\nfirst\n00:01.000 --> 00:02.500 align:start "
                          "position:10%\nOne.\n\n01:00:03.000 --> 01:00:04.000\nTwo.\n")
            << QStringList{"1000-2500 One.", "3603000-3604000 Two."} << QStringList{};
        // Voice and class tags go, &amp; becomes &, the inline timestamp is removed and the cue's
        // lines join.
        QTest::newRow("voice and class tags, entities, joined lines")
            << QByteArray("WEBVTT\n\n00:01.000 --> 00:03.000\n<v Tom>Salt &amp; pepper,</v>\n"
                          "<c.yellow>please.</c> <00:02.000>Now.\n")
            << QStringList{"1000-3000 Salt & pepper, please. Now."} << QStringList{};
        // As in SRT, the translation line is left out, and the Chinese-only cue is reported by its
        // text line, 8.
        QTest::newRow("translation and Chinese-only cue")
            << utf8(u8"WEBVTT\n\n00:01.000 --> 00:02.000\nThank you.\n谢谢。\n\n00:02.000 --> 00:03.000\n不客气。")
            << QStringList{"1000-2000 Thank you."} << QStringList{"8: no English text"};
        // clang-format on
    }
    void readsWebVtt() {
        QFETCH(QByteArray, file);
        QFETCH(QStringList, sentences);
        QFETCH(QStringList, dropped);
        const TimedSentences timed = parseVtt(decodeCourseText(file).text);
        QCOMPARE(describe(timed), sentences);
        QCOMPARE(describeDropped(timed), dropped);
    }
};

// The tests run without creating an application object.
QTEST_APPLESS_MAIN(TestTimingFiles)
#include "test_timing_files.moc"
