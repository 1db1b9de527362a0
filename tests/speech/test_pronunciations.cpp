/*
 * Tests how a sentence becomes the words and phone strings the recogniser listens for. spokenWords
 * splits the written sentence, and guessedPronunciations gives phones for words outside the
 * dictionary. readDictionaryEntries picks the asked-for words out of a dictionary file.
 * lessonPronunciations joins the two, so every lesson word has at least one pronunciation.
 */
#include "speech/guessed_pronunciation.h"
#include "speech/pronunciation_dictionary.h"
#include "speech/spoken_words.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

class TestPronunciations : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void sentenceSplitsIntoWordsAsWritten_data() {
        QTest::addColumn<QString>("sentence");
        QTest::addColumn<QStringList>("words");
        // clang-format off
        QTest::newRow("punctuation around words") << "Good morning, Mr. Smith!" << QStringList{"Good", "morning", "Mr", "Smith"};
        QTest::newRow("apostrophes and hyphens inside") << "It's a well-known 'fact'." << QStringList{"It's", "a", "well-known", "fact"};
        // Punctuation at a word's edges is dropped, but apostrophes, hyphens, and the comma or
        // point inside a number stay. Marks standing alone make no word.
        QTest::newRow("numbers keep their separators") << "It costs $5,000 or 3.5 dollars." << QStringList{"It", "costs", "5,000", "or", "3.5", "dollars"};
        QTest::newRow("dashes and quotes alone") << "Wait -- \"now\" ... ok" << QStringList{"Wait", "now", "ok"};
        QTest::newRow("nothing to say") << " ... !? - " << QStringList{};
        // clang-format on
    }
    void sentenceSplitsIntoWordsAsWritten() {
        QFETCH(QString, sentence);
        QFETCH(QStringList, words);
        QCOMPARE(spokenWords(sentence), words);
    }

    // Flite's phones become the recogniser's: upper case, no stress digits, none of Flite's own.
    void wordsOutsideTheDictionaryGetFlitesPronunciation_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("pronunciation");
        // clang-format off
        QTest::newRow("made-up word") << "taplorimuxen" << "";
        QTest::newRow("number") << "12" << "T W EH L V";
        QTest::newRow("number with separator") << "5,000" << "F AY V TH AW Z AH N D";
        QTest::newRow("ordinal") << "3rd" << "TH ER D";
        QTest::newRow("letters and digits") << "mp3" << "";
        // clang-format on
    }
    void wordsOutsideTheDictionaryGetFlitesPronunciation() {
        QFETCH(QString, key);
        QFETCH(QString, pronunciation);
        const QStringList pronunciations = guessedPronunciations(key);
        QVERIFY(!pronunciations.isEmpty());
        // Each pronunciation must be upper-case phone names separated by single blanks, with no
        // digits, no lower case and no extra spaces.
        for (const QString& phones : pronunciations)
            QVERIFY2(QRegularExpression("^[A-Z]+( [A-Z]+)*$").match(phones).hasMatch(), qPrintable(phones));
        if (!pronunciation.isEmpty())
            QCOMPARE(pronunciations.first(), pronunciation);
    }

    void yearIsAlsoReadInPairs() {
        const QStringList pronunciations = guessedPronunciations("1990");
        // A year gets exactly two pronunciations, and the second reads it in two-digit pairs.
        QCOMPARE(pronunciations.size(), 2);
        QVERIFY2(pronunciations[1].startsWith("N AY N T IY N"), qPrintable(pronunciations[1]));
    }

    void dictionaryGivesOnlyTheWordsAskedWithTheirAlternatives() {
        QTemporaryDir folder;
        QFile file(folder.filePath("words.dict"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // good(2) is a second pronunciation of good, while good's is a separate word that was not
        // asked for.
        file.write(
            "good G UH D\ngood's G UH D Z\ngood(2) G IH D\nmorning M AO R N IH NG\nzebra Z IY B R AH\n");
        file.close();
        const Pronunciations entries = readDictionaryEntries(file.fileName(), {"good", "morning", "absent"});
        // "absent" is not in the file and gets no entry, so only two words come back, each with
        // its alternatives in file order.
        QCOMPARE(entries.size(), size_t(2));
        QCOMPARE(entries.at("good"), (QStringList{"G UH D", "G IH D"}));
        QCOMPARE(entries.at("morning"), QStringList{"M AO R N IH NG"});

        const Pronunciations lesson = lessonPronunciations(file.fileName(), {"good", "taplorimuxen"});
        QCOMPARE(lesson.at("good").size(), 2);
        // A word missing from the dictionary still gets a guessed pronunciation.
        QVERIFY(!lesson.at("taplorimuxen").isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestPronunciations)
#include "test_pronunciations.moc"
