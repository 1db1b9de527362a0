/*
 * Tests the history export three ways: the in-memory writers (historyJson, historyCsv,
 * missedWordsCsv), the export streamed from a history file filled by appendToHistory, and the
 * program's own command line run as a child process. JSON output is checked against a reference
 * document built with Qt's JSON classes, both parsed and as Qt's compact bytes. Written times
 * depend on the local zone, which initTestCase sets before any test runs. Every run comes from
 * sampleRun, so each expected number follows from that fixture's formulas of the run's number.
 */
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
#include <ctime>

namespace {

// An unreadable or missing file gives empty bytes, so a failed export shows up as a content
// mismatch in the comparison that follows.
QByteArray contentOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The offset is taken at the moment itself, not at the present, so in Berlin a winter moment is
// written with +01:00 and a summer one with +02:00, for example 2026-03-29T03:00:00+02:00.
QString timeText(const QDateTime& time) {
    return time.toOffsetFromUtc(time.toLocalTime().offsetFromUtc()).toString(Qt::ISODate);
}

// The history as Qt's own JSON classes make it: what the export's writer must say.
QJsonDocument referenceDocument(const QList<PracticeRecord>& records, const CourseNames& courseNames = {}) {
    QJsonArray runs;
    for (const PracticeRecord& r : records) {
        QJsonArray speeds, keys, words, spoken;
        for (int speed : r.speedSamples)
            speeds << speed;
        for (const KeyCount& count : r.keyCounts)
            keys << QJsonArray{count.expected, count.typed, count.count};
        for (const WordMiss& miss : r.wordMisses)
            words << QJsonArray{miss.word, miss.sentence};
        for (const SpokenRepetition& repetition : r.spoken) {
            QJsonArray nearMisses;
            for (const NearMissHeard& nearMiss : repetition.nearMisses)
                nearMisses << QJsonObject{{"word", nearMiss.word}, {"rule", nearMiss.rule}};
            // A repetition without a score is written as JSON null, with the key kept present
            // rather than left out.
            spoken << QJsonObject{{"sentence", repetition.sentence},
                                  {"score", repetition.score ? QJsonValue(*repetition.score) : QJsonValue()},
                                  {"missed", QJsonArray::fromStringList(repetition.missed)},
                                  {"nearMisses", nearMisses}};
        }
        // A series absent from the names gives an empty string, and an empty name is written as
        // null.
        const QString courseName = courseNames.value(r.seriesCode);
        runs << QJsonObject{{"screen", screenName(r.screen)},
                            {"series", r.seriesCode},
                            {"courseName", courseName.isEmpty() ? QJsonValue() : QJsonValue(courseName)},
                            {"lesson", r.lesson},
                            {"started", timeText(r.started)},
                            {"ended", timeText(r.ended)},
                            {"sentencesDone", r.sentencesDone},
                            {"finished", r.finished},
                            {"speedSamples", speeds},
                            {"finalSpeed", r.finalSpeed},
                            {"bestSpeed", r.bestSpeed},
                            {"correctKeys", r.correctKeys},
                            {"wrongKeys", r.wrongKeys},
                            {"score", r.score},
                            {"replays", r.replays},
                            {"readCount", r.readCount},
                            {"followCount", r.followCount},
                            {"keyCounts", keys},
                            {"wordMisses", words},
                            {"spoken", spoken}};
    }
    // The review array is empty because none of these records carries a review, and the schema
    // version is the store's current one.
    return QJsonDocument(QJsonObject{
        {"schemaVersion", HistoryStore::schemaVersion}, {"runs", runs}, {"review", QJsonArray()}});
}

// A run whose texts hold what JSON and CSV must escape or quote.
PracticeRecord awkwardRun(const QString& text) {
    // Follow-reading so that the repetitions exist. The text goes into the series, the word
    // misses, the key counts, the repetition's sentence, a missed word and both fields of a
    // near-miss.
    PracticeRecord run = sampleRun(5, PracticeKind::FollowReading);
    run.seriesCode = text;
    run.wordMisses = {{text, text + QStringLiteral(" and more")}};
    run.keyCounts = {{text, text, 2}};
    run.spoken = {{text, 55, {text, QStringLiteral("plain")}, {{text, text}}}};
    return run;
}

} // namespace

class TestHistoryExport : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Times are written in local time with its offset: a zone with summer time shows both offsets.
    void initTestCase() {
        // TZ is set and tzset called before any test so that local time, and with it every written
        // offset, follows a zone with summer time.
        qputenv("TZ", "Europe/Berlin");
        tzset();
    }

    void jsonHoldsEveryField() {
        // Written straight from records in memory, with no history file involved.
        const QJsonObject root = QJsonDocument::fromJson(historyJson({sampleRun(3)})).object();
        QCOMPARE(root.value("schemaVersion").toInt(), HistoryStore::schemaVersion);
        const QJsonObject run = root.value("runs").toArray().at(0).toObject();
        QCOMPARE(run.value("screen").toString(), QStringLiteral("typing"));
        QCOMPARE(run.value("series").toString(), QStringLiteral("4002"));
        // Run 3 gives speeds of 100+3, 120+3 and 110+3.
        QCOMPARE(run.value("speedSamples").toArray(), (QJsonArray{103, 123, 113}));
        QCOMPARE(run.value("bestSpeed").toInt(), 123);
        // Two counts for each of the 26 letters.
        QCOMPARE(run.value("keyCounts").toArray().size(), 52);
        // Index 1 is the second count for 'a': typed "x", with count 3 % 3 = 0.
        QCOMPARE(run.value("keyCounts").toArray().at(1).toArray(), (QJsonArray{"a", "x", 0}));
        QCOMPARE(run.value("wordMisses").toArray().at(0).toArray(),
                 (QJsonArray{"don't", QStringLiteral("I don't know, 你好.")}));
        // Compared as moments, so the local time and its offset must name the same instant as the
        // UTC start.
        QCOMPARE(QDateTime::fromString(run.value("started").toString(), Qt::ISODate), sampleRun(3).started);
    }

    // Each follow-reading run carries its repetitions in the order said, a repetition the recogniser caught
    // nothing of with a null score; other runs carry none. Written as the export streams it.
    void jsonCarriesTheSpokenRepetitions() {
        const QTemporaryDir dir;
        const QString history = dir.filePath("history.sqlite");
        QVERIFY(appendToHistory(history, sampleRun(1)));
        QVERIFY(appendToHistory(history, sampleRun(7, PracticeKind::FollowReading)));
        // An empty message from exportHistory is what success looks like here.
        QCOMPARE(exportHistory(history, dir.filePath("out.json")), QString());
        const QByteArray written = contentOf(dir.filePath("out.json"));
        const QJsonArray runs = QJsonDocument::fromJson(written).object().value("runs").toArray();
        QCOMPARE(runs.size(), 2);
        QCOMPARE(runs.at(0).toObject().value("spoken").toArray(), QJsonArray());
        const QJsonArray spoken = runs.at(1).toObject().value("spoken").toArray();
        // The three repetitions of sampleRun's follow-reading branch: heard whole, heard in part,
        // and heard not at all.
        QCOMPARE(spoken.size(), 3);
        QCOMPARE(spoken.at(0).toObject(),
                 (QJsonObject{{"sentence", QStringLiteral("I don't know, 你好.")},
                              {"score", 100},
                              {"missed", QJsonArray{}},
                              {"nearMisses", QJsonArray{QJsonObject{{"word", "don't"}, {"rule", "t→∅"}}}}}));
        // The score is 40 + 7 % 50 = 47.
        QCOMPARE(spoken.at(1).toObject(), (QJsonObject{{"sentence", "The \"dog\", ran."},
                                                       {"score", 47},
                                                       {"missed", QJsonArray{"dog"}},
                                                       {"nearMisses", QJsonArray{}}}));
        const QJsonObject nothingCaught = spoken.at(2).toObject();
        QVERIFY(nothingCaught.contains("score"));
        QVERIFY(nothingCaught.value("score").isNull());
        QCOMPARE(nothingCaught.value("missed").toArray(), (QJsonArray{"The", "dog", "ran"}));
        // Checked on the raw bytes so that the writer is seen to spell the null out, in compact
        // form, rather than omit the key.
        QVERIFY(written.contains("\"score\":null"));
    }

    // Each run names the course now in its series' place by the name its learner gave it, beside the series'
    // code, which stays as it was; a series whose course has none gives null in JSON, an empty cell in CSV.
    void eachRunNamesItsCourse() {
        PracticeRecord other = sampleRun(2);
        other.seriesCode = QStringLiteral("1003");
        const QList<PracticeRecord> records{sampleRun(1), other};
        // 9001 names a course no run uses, so it must add nothing. The 4002 name holds quotes and
        // a comma so that both formats have to escape or quote it.
        const CourseNames names{{"4002", u"我的\"新\"概念, 2"_qs}, {"9001", u"没有练过"_qs}};
        const QByteArray json = historyJson(records, names);
        QCOMPARE(QJsonDocument::fromJson(json), referenceDocument(records, names));
        const QJsonArray runs = QJsonDocument::fromJson(json).object().value("runs").toArray();
        QCOMPARE(runs.at(0).toObject().value("courseName").toString(), u"我的\"新\"概念, 2"_qs);
        QCOMPARE(runs.at(0).toObject().value("series").toString(), u"4002"_qs);
        // Series 1003 has no name, so its course name is null.
        QVERIFY(runs.at(1).toObject().value("courseName").isNull());

        const QList<QByteArray> lines = historyCsv(records, names).split('\n');
        // Course name is the last column, after spoken. Splitting CRLF lines on '\n' leaves each
        // line ending in '\r'.
        QVERIFY(lines[0].endsWith(",spoken,courseName\r"));
        // The cell is quoted because of its comma and quotes, and its inner quotes are doubled.
        QVERIFY2(lines[1].endsWith(QStringLiteral(",\"我的\"\"新\"\"概念, 2\"\r").toUtf8()),
                 lines[1].constData());
        QVERIFY(lines[1].startsWith("typing,4002,1,"));
        // Run 2 is typing: its spoken cell is a bare "[]", followed by an empty course name cell.
        QVERIFY2(lines[2].endsWith(",[],\r"), lines[2].constData());

        // Streamed from the history file, as the program's command writes it.
        const QTemporaryDir dir;
        const QString history = dir.filePath("history.sqlite");
        for (const PracticeRecord& record : records)
            QVERIFY(appendToHistory(history, record));
        // The streamed export must give the same document, names included.
        QCOMPARE(exportHistory(history, dir.filePath("out.json"), names), QString());
        QCOMPARE(QJsonDocument::fromJson(contentOf(dir.filePath("out.json"))),
                 referenceDocument(records, names));
    }

    // CSV carries the repetitions in a column of their own, a JSON array like the other details.
    void csvCarriesTheSpokenRepetitions() {
        const QList<QByteArray> lines =
            historyCsv({sampleRun(1), sampleRun(7, PracticeKind::FollowReading)}).split('\n');
        QVERIFY(lines[0].endsWith(",wordMisses,spoken,courseName\r"));
        // The first run is typing: an empty repetitions array and, with no names given, an empty
        // course cell.
        QVERIFY(lines[1].endsWith(",[],\r"));
        // The cell is the array's compact JSON, quoted with its quotes doubled.
        QByteArray cell =
            QStringLiteral("[{\"missed\":[],\"nearMisses\":[{\"rule\":\"t→∅\",\"word\":\"don't\"}],"
                           "\"score\":100,\"sentence\":\"I don't know, 你好.\"},"
                           "{\"missed\":[\"dog\"],\"nearMisses\":[],\"score\":47,"
                           "\"sentence\":\"The \\\"dog\\\", ran.\"},"
                           "{\"missed\":[\"The\",\"dog\",\"ran\"],\"nearMisses\":[],\"score\":null,"
                           "\"sentence\":\"The \\\"dog\\\", ran.\"}]")
                .toUtf8();
        // replace changes cell in place to double its quotes. The keys inside each object appear
        // in sorted order, as Qt's compact form writes them, and the trailing comma is the empty
        // course name cell.
        QVERIFY2(lines[2].endsWith(",\"" + cell.replace("\"", "\"\"") + "\",\r"), lines[2].constData());
    }

    // A spreadsheet reads UTF-8 only after a byte-order mark; cells with commas or quotes are quoted.
    void csvOpensInASpreadsheet() {
        const QByteArray csv = historyCsv({sampleRun(1), sampleRun(2)});
        // The three leading bytes are the UTF-8 byte-order mark.
        QVERIFY(csv.startsWith("\xEF\xBB\xBFscreen,series,lesson,started,"));
        const QList<QByteArray> lines = csv.split('\n');
        QCOMPARE(lines.size(), 4); // a header, two runs and the empty rest after the last line end
        QVERIFY(lines[1].startsWith("typing,4002,1,"));
        // Run 1's speeds are 101, 121 and 111, quoted because of the commas.
        QVERIFY(lines[1].contains("\"[101,121,111]\""));
        QVERIFY(lines[1].contains(QStringLiteral("\"[[\"\"don't\"\",\"\"I don't know, 你好.\"\"]").toUtf8()));

        // Each entry is a word, a count and a sentence. Only the sentence holding quotes and a
        // comma is quoted; "A cat." stays bare.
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
        // The child looks for the per-user history under XDG_DATA_HOME, so the file is placed
        // where the program will find it.
        QVERIFY(appendToHistory(dir.filePath("data/Lexorin/history.sqlite"), sampleRun(1)));
        QVERIFY(appendToHistory(dir.filePath("data/Lexorin/history.sqlite"), sampleRun(2)));
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("XDG_DATA_HOME", dir.filePath("data"));
        // A platform plugin that does not exist would make creating a GUI application fail, so
        // exit code 0 shows the command finished before making one.
        environment.insert("QT_QPA_PLATFORM", "no-such-platform");
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(LEXORIN_PROGRAM), {"--export-history", dir.filePath(name)});
        // Waits up to 30 seconds; a timeout fails the test rather than hanging it.
        QVERIFY(program.waitForFinished(30000));
        QCOMPARE(program.exitCode(), 0);
        const QByteArray written = contentOf(dir.filePath(name));
        QVERIFY(written.startsWith(begins));
        // The command is given no course names, so its output must equal the in-memory writers'
        // output with the default empty names.
        QCOMPARE(written, name.endsWith("json") ? historyJson({sampleRun(1), sampleRun(2)})
                                                : historyCsv({sampleRun(1), sampleRun(2)}));
    }

    // The writer says what Qt's JSON classes say, byte for byte in their compact form but for one run a line,
    // whatever the texts hold.
    void jsonIsWhatQtWouldWrite_data() {
        QTest::addColumn<QString>("text");
        // clang-format off
        QTest::newRow("quotes and backslashes") << QStringLiteral("say \"hi\" \\ C:\\dir");
        QTest::newRow("control characters")     << QStringLiteral("a\tb\nc\rd\be\ff") + QChar(1) + QChar(0x1f) + QChar(0x7f);
        QTest::newRow("Chinese and accents")    << QStringLiteral("你好，世界 café");
        QTest::newRow("beyond the BMP")         << QStringLiteral("emoji 😀 𝄞");
        QTest::newRow("commas for CSV")         << QStringLiteral("one, two,\r\nthree");
        QTest::newRow("empty")                  << QString();
        // clang-format on
    }
    void jsonIsWhatQtWouldWrite() {
        QFETCH(QString, text);
        const QList<PracticeRecord> records{sampleRun(1), awkwardRun(text),
                                            sampleRun(2, PracticeKind::Dictation)};
        const QByteArray written = historyJson(records);
        // The opening line, a line a run and the closing line.
        QCOMPARE(written.count('\n'), records.size() + 2);
        // The keys come in sorted order: "review" before "runs", and "bestSpeed" first within a
        // run.
        QVERIFY(written.startsWith("{\"review\":[],\"runs\":[\n{\"bestSpeed\":"));
        QCOMPARE(QJsonDocument::fromJson(written), referenceDocument(records));
        // A newline inside a text is escaped as \n, so removing raw newlines removes only the line
        // breaks between runs and leaves Qt's compact form.
        QCOMPARE(QByteArray(written).replace("\n", ""),
                 referenceDocument(records).toJson(QJsonDocument::Compact));
    }

    // Each moment keeps the offset of its own hour, on the day summer time begins and on the days around it.
    void timesKeepTheirOffsetAcrossAChange() {
        QList<PracticeRecord> records;
        const QDateTime change(QDate(2026, 3, 29), QTime(1, 0), QTimeZone::utc());
        // In Berlin at 01:00 UTC the clock jumps from 02:00 at +01:00 to 03:00 at +02:00. Minute
        // -1 is therefore 01:59+01:00, and minute 0 is 03:00+02:00.
        for (const qint64 minutes : {-25 * 60, -90, -1, 0, 59, 23 * 60, 25 * 60}) {
            // Each record takes the next number, so the runs differ in every other field.
            records << sampleRun(int(records.size()) + 1);
            records.last().started = change.addSecs(minutes * 60);
            records.last().ended = records.last().started.addSecs(600);
        }
        const QByteArray written = historyJson(records);
        QCOMPARE(QJsonDocument::fromJson(written), referenceDocument(records));
        QVERIFY(written.contains("\"started\":\"2026-03-29T01:59:00+01:00\""));
        QVERIFY(written.contains("\"started\":\"2026-03-29T03:00:00+02:00\""));
    }

    // CSV cells are the same texts, quoted where a spreadsheet needs it.
    void csvKeepsTheTexts_data() { jsonIsWhatQtWouldWrite_data(); }
    void csvKeepsTheTexts() {
        QFETCH(QString, text);
        const QByteArray csv = historyCsv({awkwardRun(text)});
        // Skips the header line, which ends at the first CRLF.
        const QByteArray line = csv.mid(csv.indexOf("\r\n") + 2);
        QString series = text;
        series.replace(u'"', QStringLiteral("\"\""));
        // The same condition under which a cell is quoted: comma, quote, LF or CR. The empty text
        // gives a line starting "follow-reading,,5,".
        const bool quoted =
            text.contains(u',') || text.contains(u'"') || text.contains(u'\n') || text.contains(u'\r');
        // The 5 is awkwardRun's lesson, taken from sampleRun(5).
        QVERIFY(line.startsWith("follow-reading," + (quoted ? '"' + series.toUtf8() + '"' : series.toUtf8()) +
                                ",5,"));
        QVERIFY(line.endsWith("\r\n"));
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
        // Opening a store creates the file, so the zero-run cases still export from an existing
        // history.
        QVERIFY(HistoryStore(history).isOpen());
        QList<PracticeRecord> records;
        for (int number = 1; number <= runs; ++number) {
            // number % 3 picks the screen: 1 gives dictation, 2 follow-reading and 3 typing.
            records << sampleRun(
                number,
                std::array{PracticeKind::Typing, PracticeKind::Dictation, PracticeKind::FollowReading}.at(
                    std::size_t(number % 3)));
            QVERIFY(appendToHistory(history, records.last()));
        }
        QCOMPARE(exportHistory(history, dir.filePath(name)), QString());
        // Byte for byte: writing run by run must lay the output out exactly as the one-shot
        // writers do.
        QCOMPARE(contentOf(dir.filePath(name)),
                 name.endsWith("json") ? historyJson(records) : historyCsv(records));
        // The JSON export is also checked as a parsed document against the reference built with
        // Qt's classes.
        if (name.endsWith("json"))
            QCOMPARE(QJsonDocument::fromJson(contentOf(dir.filePath(name))), referenceDocument(records));
    }

    // Help and version are printed without a window: the platform asked for does not exist.
    void helpAndVersionNeedNoWindow_data() {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("printed");
        // The help text must mention the export option.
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
        // A target with neither .json nor .csv must fail with exit code 1 and a message on
        // standard error.
        program.start(QStringLiteral(LEXORIN_PROGRAM), {"--export-history", dir.filePath("out.txt")});
        QVERIFY(program.waitForFinished(30000));
        QCOMPARE(program.exitCode(), 1);
        QVERIFY(program.readAllStandardError().contains(".json or .csv"));
        // A refused target must leave no file behind.
        QVERIFY(!QFile::exists(dir.filePath("out.txt")));
    }
};

// Runs the tests under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TestHistoryExport)
#include "test_history_export.moc"
