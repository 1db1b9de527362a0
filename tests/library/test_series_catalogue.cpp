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
            if (!entry.seriesCode.isEmpty())
                files.insert(entry.libraryFile);
            QVERIFY(entry.libraryFile.endsWith(".lsn"));
            QCOMPARE(entry.libraryFile, entry.libraryFile.toLower());
        }
        QCOMPARE(SeriesCatalogue::entries().size(), size_t(85));
        QCOMPARE(codes.size(), 85);
        QCOMPARE(files.size(), 84);
    }
};

QTEST_GUILESS_MAIN(TestSeriesCatalogue)
#include "test_series_catalogue.moc"
