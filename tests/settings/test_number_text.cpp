/*
 * Checks, through Qt Test data tables, how numbers are read from text and written back to it.
 * numberFromText takes the number at the start of a string and gives 0 where it finds none.
 * shownNumberText blanks texts over a length limit, and plainNumberText and signBlankNumberText
 * write a number out. The writing table also reads each sign-blank text back, so writing and
 * reading have to agree.
 */
#include "settings/number_text.h"

#include <QTest>

class TestNumberText : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void readsLeadingNumber_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("number");
        // clang-format off
        QTest::newRow("empty") << "" << 0.0;
        QTest::newRow("leading blank") << " 6" << 6.0;
        QTest::newRow("trailing letters") << "12a" << 12.0;
        // Blanks, tabs and line feeds inside the digits are passed over, so "1 2" reads as 12. A
        // carriage return stops the number instead, leaving 1 in "1\r2".
        QTest::newRow("blank inside digits") << "1 2" << 12.0;
        QTest::newRow("tab and line feed inside") << "\t1\n2" << 12.0;
        QTest::newRow("carriage return ends it") << "1\r2" << 1.0;
        QTest::newRow("negative") << "-3" << -3.0;
        QTest::newRow("plus sign") << "+7" << 7.0;
        QTest::newRow("exponent") << "2.5e2" << 250.0;
        QTest::newRow("capital exponent with sign") << "1E-1" << 0.1;
        QTest::newRow("point alone") << "." << 0.0;
        QTest::newRow("letters only") << "abc" << 0.0;
        QTest::newRow("sign alone") << "-" << 0.0;
        QTest::newRow("second point ends it") << "1.5.2" << 1.5;
        QTest::newRow("comma ends it") << "1,5" << 1.0;
        // An exponent mark with no digits after it, alone or with a sign, ends the number just
        // before the mark, so "3e" and "3e+x" both give 3.
        QTest::newRow("exponent without digits") << "3e" << 3.0;
        QTest::newRow("exponent sign without digits") << "3e+x" << 3.0;
        QTest::newRow("fraction without integer part") << ".5" << 0.5;
        QTest::newRow("version with words") << "7.3 beta" << 7.3;
        QTest::newRow("version with line end") << "8.0\n" << 8.0;
        QTest::newRow("second sign ends it") << "5-3" << 5.0;
        QTest::newRow("full-width digit is no digit") << "３" << 0.0;
        // The length limit counts the whole text, blanks included. 98 blanks and "42" make 100
        // characters and still read as 42, while 99 blanks make 101 characters and give 0.
        QTest::newRow("blanks up to the longest number text") << QString(98, u' ') + "42" << 42.0;
        QTest::newRow("one character longer is no number") << QString(99, u' ') + "42" << 0.0;
        // clang-format on
    }
    void readsLeadingNumber() {
        QFETCH(QString, text);
        QFETCH(double, number);
        QCOMPARE(numberFromText(text), number);
    }

    // A damaged settings file may hold megabytes where a count belongs; a label laying them out would
    // hold the screen for half a minute.
    void labelsShowNothingForTooLongNumberTexts() {
        // Texts of up to 100 characters come back unchanged, leading blank kept; at 101 characters
        // the label gets an empty string.
        QCOMPARE(shownNumberText(" 276"), QString(" 276"));
        QCOMPARE(shownNumberText(QString(100, u'7')), QString(100, u'7'));
        QCOMPARE(shownNumberText(QString(101, u'7')), QString());
    }

    void readsPointWhateverTheLocale() {
        // The current numeric locale is saved first, falling back to "C" when setlocale reports
        // none, so that it can be put back afterwards.
        const char* previous = setlocale(LC_NUMERIC, nullptr);
        const QByteArray saved = previous ? QByteArray(previous) : QByteArray("C");
        // When the German locale cannot be set, setlocale leaves the current one in place, so
        // skipping here needs no restore.
        if (!setlocale(LC_NUMERIC, "de_DE.UTF-8"))
            QSKIP("no German locale on this machine");
        // A German locale writes a comma as the decimal mark, yet a point must still read as 2.5.
        QCOMPARE(numberFromText(u"2.5"), 2.5);
        setlocale(LC_NUMERIC, saved.constData());
    }

    void writesNumbers_data() {
        QTest::addColumn<double>("number");
        QTest::addColumn<QString>("plain");
        QTest::addColumn<QString>("signBlank");
        // clang-format off
        QTest::newRow("zero") << 0.0 << "0" << " 0";
        QTest::newRow("three") << 3.0 << "3" << " 3";
        QTest::newRow("largest series") << 5290.0 << "5290" << " 5290";
        QTest::newRow("negative") << -3.0 << "-3" << "-3";
        QTest::newRow("fraction") << 1.5 << "1.5" << " 1.5";
        QTest::newRow("negative fraction") << -0.25 << "-0.25" << "-0.25";
        // clang-format on
    }
    void writesNumbers() {
        QFETCH(double, number);
        QFETCH(QString, plain);
        QFETCH(QString, signBlank);
        QCOMPARE(plainNumberText(number), plain);
        QCOMPARE(signBlankNumberText(number), signBlank);
        // Reading the sign-blank text back must give the number again, which works because a
        // leading blank is passed over.
        QCOMPARE(numberFromText(signBlank), number);
    }
};

QTEST_GUILESS_MAIN(TestNumberText)
#include "test_number_text.moc"
