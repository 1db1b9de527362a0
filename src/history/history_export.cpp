#include "history_export.h"

#include "history_store.h"
#include "review/review_export.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QStringList>

namespace {

const QByteArray byteOrderMark = "\xEF\xBB\xBF";

QString timeText(const QDateTime& time) {
    return time.toOffsetFromUtc(time.toLocalTime().offsetFromUtc()).toString(Qt::ISODate);
}

QJsonArray speedArray(const PracticeRecord& record) {
    QJsonArray speeds;
    for (int speed : record.speedSamples)
        speeds << speed;
    return speeds;
}

QJsonArray keyArray(const PracticeRecord& record) {
    QJsonArray keys;
    for (const KeyCount& count : record.keyCounts)
        keys << QJsonArray{count.expected, count.typed, count.count};
    return keys;
}

QJsonArray wordArray(const PracticeRecord& record) {
    QJsonArray words;
    for (const WordMiss& miss : record.wordMisses)
        words << QJsonArray{miss.word, miss.sentence};
    return words;
}

// Each repetition with its score, null when the recogniser caught nothing.
QJsonArray spokenArray(const PracticeRecord& record) {
    QJsonArray repetitions;
    for (const SpokenRepetition& repetition : record.spoken)
        repetitions << QJsonObject{{"sentence", repetition.sentence},
                                   {"score", repetition.score ? QJsonValue(*repetition.score) : QJsonValue()},
                                   {"missed", QJsonArray::fromStringList(repetition.missed)}};
    return repetitions;
}

QJsonObject runObject(const PracticeRecord& record) {
    return QJsonObject{{"screen", screenName(record.screen)},
                       {"series", record.seriesCode},
                       {"lesson", record.lesson},
                       {"started", timeText(record.started)},
                       {"ended", timeText(record.ended)},
                       {"sentencesDone", record.sentencesDone},
                       {"finished", record.finished},
                       {"speedSamples", speedArray(record)},
                       {"finalSpeed", record.finalSpeed},
                       {"bestSpeed", record.bestSpeed},
                       {"correctKeys", record.correctKeys},
                       {"wrongKeys", record.wrongKeys},
                       {"score", record.score},
                       {"replays", record.replays},
                       {"readCount", record.readCount},
                       {"followCount", record.followCount},
                       {"keyCounts", keyArray(record)},
                       {"wordMisses", wordArray(record)},
                       {"spoken", spokenArray(record)}};
}

QString compact(const QJsonArray& array) {
    return QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact));
}

QString csvCell(const QString& text) {
    if (!text.contains(u',') && !text.contains(u'"') && !text.contains(u'\n') && !text.contains(u'\r'))
        return text;
    return u'"' + QString(text).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

QByteArray csvLine(const QStringList& row) {
    QStringList cells;
    for (const QString& cell : row)
        cells << csvCell(cell);
    return cells.join(u',').toUtf8() + "\r\n";
}

QByteArray csvLines(const QList<QStringList>& rows) {
    QByteArray bytes = byteOrderMark;
    for (const QStringList& row : rows)
        bytes += csvLine(row);
    return bytes;
}

const QStringList csvColumns{"screen",        "series",    "lesson",       "started",    "ended",
                             "sentencesDone", "finished",  "speedSamples", "finalSpeed", "bestSpeed",
                             "correctKeys",   "wrongKeys", "score",        "replays",    "readCount",
                             "followCount",   "keyCounts", "wordMisses",   "spoken"};

QByteArray csvRun(const PracticeRecord& r) {
    const auto number = [](int value) { return QString::number(value); };
    return csvLine({screenName(r.screen), r.seriesCode, number(r.lesson), timeText(r.started),
                    timeText(r.ended), number(r.sentencesDone), number(r.finished), compact(speedArray(r)),
                    number(r.finalSpeed), number(r.bestSpeed), number(r.correctKeys), number(r.wrongKeys),
                    number(r.score), number(r.replays), number(r.readCount), number(r.followCount),
                    compact(keyArray(r)), compact(wordArray(r)), compact(spokenArray(r))});
}

// The JSON of the whole history, an entry at a time, laid out as QJsonDocument lays out the whole (its keys
// in alphabetical order): each array holds its entries' indented objects, two levels deep.
QByteArray jsonEntry(const QJsonObject& entry, bool first) {
    QByteArray lines = QJsonDocument(entry).toJson();
    lines.chop(1);
    lines.replace("\n", "\n        ");
    return (first ? "        " : ",\n        ") + lines;
}

QByteArray jsonArrayEnd(bool any) {
    return any ? "\n    ],\n" : "    ],\n";
}

QByteArray jsonEnd() {
    return "    \"schemaVersion\": " + QByteArray::number(HistoryStore::schemaVersion) + "\n}\n";
}

// The review items, before the runs; none from a history older than review.
bool streamReview(HistoryStore& store, QSaveFile& file) {
    bool written = file.write("{\n    \"review\": [\n") >= 0;
    bool first = true;
    writeReviewItems(store.connection(), [&](const QJsonObject& item) {
        written = written && file.write(jsonEntry(item, first)) >= 0;
        first = false;
        return written;
    });
    return written && file.write(jsonArrayEnd(!first) + "    \"runs\": [\n") >= 0;
}

// Writes the history file's runs to the open file as they are read. Empty on success, else why not.
QString streamHistory(HistoryStore& store, QSaveFile& file, bool json) {
    bool written = json ? streamReview(store, file) : file.write(byteOrderMark + csvLine(csvColumns)) >= 0;
    bool first = true;
    store.forEachRun([&](const PracticeRecord& record) {
        written = written && file.write(json ? jsonEntry(runObject(record), first) : csvRun(record)) >= 0;
        first = false;
    });
    if (json)
        written = written && file.write(jsonArrayEnd(!first) + jsonEnd()) >= 0;
    if (store.trouble() == HistoryTrouble::Damaged)
        return store.problem();
    return written && file.commit() ? QString() : file.errorString();
}

} // namespace

QByteArray historyJson(const QList<PracticeRecord>& records) {
    QJsonArray runs;
    for (const PracticeRecord& record : records)
        runs << runObject(record);
    // The review items live in the history file beside the runs: a list of runs carries none.
    return QJsonDocument(QJsonObject{{"schemaVersion", HistoryStore::schemaVersion},
                                     {"runs", runs},
                                     {"review", QJsonArray()}})
        .toJson();
}

QByteArray historyCsv(const QList<PracticeRecord>& records) {
    QByteArray bytes = byteOrderMark + csvLine(csvColumns);
    for (const PracticeRecord& record : records)
        bytes += csvRun(record);
    return bytes;
}

QByteArray missedWordsCsv(const QList<MissedWord>& words) {
    QList<QStringList> rows{{QStringLiteral("单词"), QStringLiteral("次数"), QStringLiteral("句子")}};
    for (const MissedWord& word : words)
        rows << QStringList{word.word, QString::number(word.count), word.sentence};
    return csvLines(rows);
}

QString writeWholeFile(const QString& target, const QByteArray& bytes) {
    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return file.errorString();
    return {};
}

QString exportHistory(const QString& historyFile, const QString& target) {
    const QString extension = QFileInfo(target).suffix().toLower();
    if (extension != "json" && extension != "csv")
        return QStringLiteral("the file name must end in .json or .csv");
    if (!QFileInfo::exists(historyFile))
        return QStringLiteral("no history at ") + historyFile;
    // Read only: a file from a newer program or on a read-only medium exports as well.
    HistoryStore store(historyFile, {}, HistoryStore::Access::ReadOnly);
    if (!store.isOpen())
        return store.problem();
    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    return streamHistory(store, file, extension == "json");
}
