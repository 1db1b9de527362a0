/*
 * Checks the static series catalogue and the names the selection options give its series. Lookups
 * by code must match exactly. The table must hold 85 entries with distinct codes and lower-case
 * .lsn files. The whole series name for each option must be unique and longer than the piece a
 * radio button's caption may show.
 */
#include "library/selection_options.h"
#include "library/series_catalogue.h"

#include <QSet>
#include <QTest>

class TestSeriesCatalogue : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void findsEntries_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("lessons");
        QTest::addColumn<int>("sentences");
        // clang-format off
        QTest::newRow("no series chosen") << "" << "newcon01.lsn" << 6 << 66;
        QTest::newRow("default series") << "4001" << "newcon01.lsn" << 6 << 66;
        QTest::newRow("largest series") << "1001" << "voa001.lsn" << 324 << 5290;
        QTest::newRow("single lesson") << "90001" << "90001.lsn" << 1 << 15;
        QTest::newRow("cet6 1999") << "66699" << "cet699.lsn" << 6 << 113;
        QTest::newRow("last row") << "60104" << "pub104.lsn" << 35 << 468;
        // clang-format on
    }
    void findsEntries() {
        QFETCH(QString, code);
        QFETCH(QString, file);
        QFETCH(int, lessons);
        QFETCH(int, sentences);
        const SeriesEntry* entry = SeriesCatalogue::findSeries(code);
        QVERIFY(entry);
        // The entry's own code equals the code looked up, so the empty code has an entry of its
        // own rather than being answered with the 4001 entry.
        QCOMPARE(entry->seriesCode, code);
        QCOMPARE(entry->libraryFile, file);
        QCOMPARE(entry->lessonCount, lessons);
        QCOMPARE(entry->sentenceCount, sentences);
    }

    void unknownCodesAreNotFound_data() {
        QTest::addColumn<QString>("code");
        // clang-format off
        QTest::newRow("trailing blank") << "4001 ";
        QTest::newRow("leading blank") << " 4001";
        QTest::newRow("leading zero") << "04001";
        QTest::newRow("decimal part") << "4001.0";
        QTest::newRow("never issued") << "7777";
        // clang-format on
    }
    void unknownCodesAreNotFound() {
        QFETCH(QString, code);
        QVERIFY(!SeriesCatalogue::findSeries(code));
    }

    void codesAreDistinctAndOnlyTheDefaultSharesAFile() {
        QSet<QString> codes, files;
        for (const SeriesEntry& entry : SeriesCatalogue::entries()) {
            codes.insert(entry.seriesCode);
            // The empty-code entry is left out of the file set because it shares newcon01.lsn with
            // 4001.
            if (!entry.seriesCode.isEmpty())
                files.insert(entry.libraryFile);
            QVERIFY(entry.libraryFile.endsWith(".lsn"));
            QCOMPARE(entry.libraryFile, entry.libraryFile.toLower());
        }
        // 85 entries with 85 distinct codes, and 84 distinct files among the 84 coded ones, so no
        // two coded series share a file.
        QCOMPARE(SeriesCatalogue::entries().size(), size_t(85));
        QCOMPARE(codes.size(), 85);
        QCOMPARE(files.size(), 84);
    }

    // An option may show only its part of its row's course ("第二辑", "1997", "中"): the name is whole.
    void seriesNamesAreWhole_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        // clang-format off
        QTest::newRow("from the tooltip")     << "4002"  << "新概念英语第二册第二辑";
        QTest::newRow("a row's first")        << "2001"  << "BBC英语第一辑";
        QTest::newRow("a volume of the row")  << "1003"  << "VOA英语第三辑";
        QTest::newRow("a year of the row")    << "44497" << "1997年大学英语四级听力";
        QTest::newRow("a year, other row")    << "66600" << "2000年大学英语六级听力";
        QTest::newRow("a part character")     << "55302" << "商务英语300句中";
        QTest::newRow("a numbered episode")   << "88106" << "老友记（六人行）106";
        QTest::newRow("a numeral")            << "80005" << "英语口语8000句五";
        QTest::newRow("two courses in a row") << "5002"  << "走遍美国第二辑";
        QTest::newRow("second course's own")  << "3001"  << "加拿大英语第一辑";
        // An unknown code gives back the code itself as its name.
        QTest::newRow("unknown code")         << "7777"  << "7777";
        // clang-format on
    }
    void seriesNamesAreWhole() {
        QFETCH(QString, code);
        QFETCH(QString, name);
        QCOMPARE(SelectionOptions::seriesName(code), name);
    }

    void everySeriesHasANameOfItsOwn() {
        QSet<QString> names;
        for (const SelectionOption& option : SelectionOptions::all()) {
            const QString name = SelectionOptions::seriesName(option.code());
            // More than four characters, so a name is never just a caption fragment such as 第二辑 or
            // 1997. On failure the message shows the code and the name.
            QVERIFY2(name.size() > 4, qPrintable(option.code() + ": " + name));
            names << name;
        }
        // As many distinct names as options means no two options share a name.
        QCOMPARE(names.size(), qsizetype(SelectionOptions::all().size()));
    }
};

QTEST_GUILESS_MAIN(TestSeriesCatalogue)
#include "test_series_catalogue.moc"
