#include "history/history_export.h"
#include "history/history_store.h"
#include "history_fixture.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <array>

namespace {

QByteArray contentOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestHistoryExport : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void jsonHoldsEveryField() {
        const QJsonObject root = QJsonDocument::fromJson(historyJson({sampleRun(3)})).object();
        QCOMPARE(root.value("schemaVersion").toInt(), HistoryStore::schemaVersion);
        const QJsonObject run = root.value("runs").toArray().at(0).toObject();
        QCOMPARE(run.value("screen").toString(), QStringLiteral("typing"));
        QCOMPARE(run.value("series").toString(), QStringLiteral("4002"));
        QCOMPARE(run.value("speedSamples").toArray(), (QJsonArray{103, 123, 113}));
        QCOMPARE(run.value("bestSpeed").toInt(), 123);
        QCOMPARE(run.value("keyCounts").toArray().size(), 52);
        QCOMPARE(run.value("keyCounts").toArray().at(1).toArray(), (QJsonArray{"a", "x", 0}));
        QCOMPARE(run.value("wordMisses").toArray().at(0).toArray(),
                 (QJsonArray{"don't", QStringLiteral("I don't know, 你好.")}));
        QCOMPARE(QDateTime::fromString(run.value("started").toString(), Qt::ISODate), sampleRun(3).started);
    }

    // Each follow-reading run carries its repetitions in the order said, a repetition the recogniser caught
    // nothing of with a null score; other runs carry none. Written as the export streams it.
    void jsonCarriesTheSpokenRepetitions() {
        const QTemporaryDir dir;
        const QString history = dir.filePath("history.sqlite");
        QVERIFY(appendToHistory(history, sampleRun(1)));
        QVERIFY(appendToHistory(history, sampleRun(7, PracticeKind::FollowReading)));
        QCOMPARE(exportHistory(history, dir.filePath("out.json")), QString());
        const QByteArray written = contentOf(dir.filePath("out.json"));
        const QJsonArray runs = QJsonDocument::fromJson(written).object().value("runs").toArray();
        QCOMPARE(runs.size(), 2);
        QCOMPARE(runs.at(0).toObject().value("spoken").toArray(), QJsonArray());
        const QJsonArray spoken = runs.at(1).toObject().value("spoken").toArray();
        QCOMPARE(spoken.size(), 3);
        QCOMPARE(spoken.at(0).toObject(), (QJsonObject{{"sentence", QStringLiteral("I don't know, 你好.")},
                                                       {"score", 100},
                                                       {"missed", QJsonArray{}}}));
        QCOMPARE(
            spoken.at(1).toObject(),
            (QJsonObject{{"sentence", "The \"dog\", ran."}, {"score", 47}, {"missed", QJsonArray{"dog"}}}));
        const QJsonObject nothingCaught = spoken.at(2).toObject();
        QVERIFY(nothingCaught.contains("score"));
        QVERIFY(nothingCaught.value("score").isNull());
        QCOMPARE(nothingCaught.value("missed").toArray(), (QJsonArray{"The", "dog", "ran"}));
        QVERIFY(written.contains("\"score\": null"));
    }

    // CSV carries the repetitions in a last column, a JSON array like the other details.
    void csvCarriesTheSpokenRepetitions() {
        const QList<QByteArray> lines =
            historyCsv({sampleRun(1), sampleRun(7, PracticeKind::FollowReading)}).split('\n');
        QVERIFY(lines[0].endsWith(",wordMisses,spoken\r"));
        QVERIFY(lines[1].endsWith(",[]\r"));
        // The cell is the array's compact JSON, quoted with its quotes doubled.
        QByteArray cell =
            QStringLiteral("[{\"missed\":[],\"score\":100,\"sentence\":\"I don't know, 你好.\"},"
                           "{\"missed\":[\"dog\"],\"score\":47,\"sentence\":\"The \\\"dog\\\", ran.\"},"
                           "{\"missed\":[\"The\",\"dog\",\"ran\"],\"score\":null,"
                           "\"sentence\":\"The \\\"dog\\\", ran.\"}]")
                .toUtf8();
        QVERIFY2(lines[2].endsWith(",\"" + cell.replace("\"", "\"\"") + "\"\r"), lines[2].constData());
    }

    // A spreadsheet reads UTF-8 only after a byte-order mark; cells with commas or quotes are quoted.
    void csvOpensInASpreadsheet() {
        const QByteArray csv = historyCsv({sampleRun(1), sampleRun(2)});
        QVERIFY(csv.startsWith("\xEF\xBB\xBFscreen,series,lesson,started,"));
        const QList<QByteArray> lines = csv.split('\n');
        QCOMPARE(lines.size(), 4); // a header, two runs and the empty rest after the last line end
        QVERIFY(lines[1].startsWith("typing,4002,1,"));
        QVERIFY(lines[1].contains("\"[101,121,111]\""));
        QVERIFY(lines[1].contains(QStringLiteral("\"[[\"\"don't\"\",\"\"I don't know, 你好.\"\"]").toUtf8()));

        const QByteArray words = missedWordsCsv({{"dog", 3, "The \"dog\", ran."}, {"cat", 1, "A cat."}});
        QCOMPARE(words,
                 QStringLiteral("\uFEFF单词,次数,句子\r\ndog,3,\"The \"\"dog\"\", ran.\"\r\ncat,1,A cat.\r\n")
                     .toUtf8());
    }

    // The program's command writes the per-user history and ends before any window: the platform given
    // does not exist, so making the application would fail.
    void theProgramExportsWithoutAWindow_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("begins");
        QTest::newRow("json") << "out.json" << QByteArray("{");
        QTest::newRow("csv") << "out.csv" << QByteArray("\xEF\xBB\xBFscreen,");
    }
    void theProgramExportsWithoutAWindow() {
        QFETCH(QString, name);
        QFETCH(QByteArray, begins);
        const QTemporaryDir dir;
        QVERIFY(appendToHistory(dir.filePath("data/Lexorin/history.sqlite"), sampleRun(1)));
        QVERIFY(appendToHistory(dir.filePath("data/Lexorin/history.sqlite"), sampleRun(2)));
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("XDG_DATA_HOME", dir.filePath("data"));
        environment.insert("QT_QPA_PLATFORM", "no-such-platform");
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(LEXORIN_PROGRAM), {"--export-history", dir.filePath(name)});
        QVERIFY(program.waitForFinished(30000));
        QCOMPARE(program.exitCode(), 0);
        const QByteArray written = contentOf(dir.filePath(name));
        QVERIFY(written.startsWith(begins));
        QCOMPARE(written, name.endsWith("json") ? historyJson({sampleRun(1), sampleRun(2)})
                                                : historyCsv({sampleRun(1), sampleRun(2)}));
    }

    // The export is written a run at a time, laid out exactly as the whole document would be.
    void theExportIsTheWholeDocument_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("runs");
        for (const QString& name : {QStringLiteral("out.json"), QStringLiteral("out.csv")})
            for (const int runs : {0, 1, 3})
                QTest::addRow("%s, %d runs", qPrintable(name), runs) << name << runs;
    }
    void theExportIsTheWholeDocument() {
        QFETCH(QString, name);
        QFETCH(int, runs);
        const QTemporaryDir dir;
        const QString history = dir.filePath("history.sqlite");
        QVERIFY(HistoryStore(history).isOpen());
        QList<PracticeRecord> records;
        for (int number = 1; number <= runs; ++number) {
            records << sampleRun(
                number,
                std::array{PracticeKind::Typing, PracticeKind::Dictation, PracticeKind::FollowReading}.at(
                    std::size_t(number % 3)));
            QVERIFY(appendToHistory(history, records.last()));
        }
        QCOMPARE(exportHistory(history, dir.filePath(name)), QString());
        QCOMPARE(contentOf(dir.filePath(name)),
                 name.endsWith("json") ? historyJson(records) : historyCsv(records));
    }

    // Help and version are printed without a window: the platform asked for does not exist.
    void helpAndVersionNeedNoWindow_data() {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("printed");
        QTest::newRow("help") << "--help"
                              << "--export-history";
        QTest::newRow("help, short") << "-h"
                                     << "--export-history";
        QTest::newRow("version") << "--version"
                                 << "Lexorin " LEXORIN_VERSION;
    }
    void helpAndVersionNeedNoWindow() {
        QFETCH(QString, option);
        QFETCH(QString, printed);
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_QPA_PLATFORM", "no-such-platform");
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(LEXORIN_PROGRAM), {option});
        QVERIFY(program.waitForFinished(30000));
        QCOMPARE(program.exitCode(), 0);
        QVERIFY(QString::fromUtf8(program.readAllStandardOutput()).contains(printed));
    }

    void aBadTargetIsRefused() {
        const QTemporaryDir dir;
        QProcess program;
        program.start(QStringLiteral(LEXORIN_PROGRAM), {"--export-history", dir.filePath("out.txt")});
        QVERIFY(program.waitForFinished(30000));
        QCOMPARE(program.exitCode(), 1);
        QVERIFY(program.readAllStandardError().contains(".json or .csv"));
        QVERIFY(!QFile::exists(dir.filePath("out.txt")));
    }
};

QTEST_GUILESS_MAIN(TestHistoryExport)
#include "test_history_export.moc"
