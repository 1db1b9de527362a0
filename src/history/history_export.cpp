/*
 * Turns practice runs into export text, compact JSON or CSV, written byte by byte without building
 * a QJsonDocument so that the JSON keeps that class's compact form. ExportText holds one growing
 * buffer: its constructor writes the header, review items (JSON only) are added first, then each
 * run, and end() closes the text. The in-memory exports build the whole buffer at once.
 * exportHistory streams instead: it reads runs from a read-only HistoryStore into the buffer and
 * writes it out through a QSaveFile whenever a mebibyte has gathered, committing only when the
 * history read undamaged and every write succeeded.
 */
#include "history_export.h"

#include "history_store.h"
#include "local_offsets.h"
#include "review/review_export.h"

#include <QFileInfo>
#include <QJsonDocument>
#include <QSaveFile>
#include <QStringList>
#include <charconv>

namespace {

const QByteArray byteOrderMark = "\xEF\xBB\xBF";

// Written to the file whenever this much has gathered: few writes, and the same memory however long the
// history.
constexpr qsizetype flushBytes = 1 << 20;

// Local time with its offset, as ISO text.
QString timeText(const QDateTime& time, LocalOffsets& offsets) {
    // offsetAt's result is divided by 1000 because toOffsetFromUtc takes seconds; each run's own
    // instant picks the offset, so runs on either side of a daylight-saving change keep their own
    // local time.
    return time.toOffsetFromUtc(int(offsets.offsetAt(time.toMSecsSinceEpoch()) / 1000)).toString(Qt::ISODate);
}

void appendNumber(QByteArray& out, int value) {
    // Sixteen characters hold any int (at most eleven with the sign), so to_chars cannot run out
    // of room here.
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, end - digits);
}

// Takes a value from 0 to 15 and gives its lowercase hex digit: 11 gives 'b'.
char hexDigit(unsigned value) {
    return char(value < 10 ? '0' + value : 'a' + value - 10);
}

// A JSON string as QJsonDocument writes it: quotes, backslashes and control characters escaped, the rest as
// UTF-8, and a surrogate without its pair as \uXXXX.
void appendString(QByteArray& out, QStringView text) {
    out += '"';
    const char16_t* character = text.utf16();
    const char16_t* const end = character + text.size();
    while (character != end) {
        const char16_t unit = *character++;
        // Printable ASCII other than the quote and backslash goes through as it is; 0x7f is among
        // those written unchanged.
        if (unit >= 0x20 && unit < 0x80 && unit != u'"' && unit != u'\\') {
            out += char(unit);
        } else if (unit < 0x80) {
            out += '\\';
            switch (unit) {
            case u'"':
                out += '"';
                break;
            case u'\\':
                out += '\\';
                break;
            case u'\b':
                out += 'b';
                break;
            case u'\f':
                out += 'f';
                break;
            case u'\n':
                out += 'n';
                break;
            case u'\r':
                out += 'r';
                break;
            case u'\t':
                out += 't';
                break;
            default:
                out += "u00";
                out += hexDigit(unit >> 4);
                out += hexDigit(unit & 0xf);
            }
        } else if (unit < 0x800) {
            // Two UTF-8 bytes for U+0080 to U+07FF: 0xe9 gives 0xc3 0xa9.
            out += char(0xc0 | (unit >> 6));
            out += char(0x80 | (unit & 0x3f));
        } else if (QChar::isHighSurrogate(unit) && character != end && QChar::isLowSurrogate(*character)) {
            // A high surrogate followed by a low one is a single code point above U+FFFF and
            // consumes both units; it is written as four UTF-8 bytes.
            const char32_t point = QChar::surrogateToUcs4(unit, *character++);
            out += char(0xf0 | (point >> 18));
            out += char(0x80 | ((point >> 12) & 0x3f));
            out += char(0x80 | ((point >> 6) & 0x3f));
            out += char(0x80 | (point & 0x3f));
        } else if (QChar::isSurrogate(unit)) {
            out += "\\u";
            for (const int shift : {12, 8, 4, 0})
                out += hexDigit((unit >> shift) & 0xf);
        } else {
            // Three bytes for the rest of the basic plane: U+4E2D gives e4 b8 ad.
            out += char(0xe0 | (unit >> 12));
            out += char(0x80 | ((unit >> 6) & 0x3f));
            out += char(0x80 | (unit & 0x3f));
        }
    }
    out += '"';
}

// A JSON array of the items, each written by `item`.
template <typename Items, typename Item> void appendArray(QByteArray& out, const Items& items, Item item) {
    out += '[';
    bool first = true;
    for (const auto& element : items) {
        // A comma goes before every element except the first, so an empty list gives [].
        if (!first)
            out += ',';
        first = false;
        item(element);
    }
    out += ']';
}

void appendSpeeds(QByteArray& out, const PracticeRecord& record) {
    appendArray(out, record.speedSamples, [&](int speed) { appendNumber(out, speed); });
}

void appendKeys(QByteArray& out, const PracticeRecord& record) {
    appendArray(out, record.keyCounts, [&](const KeyCount& count) {
        out += '[';
        appendString(out, count.expected);
        out += ',';
        appendString(out, count.typed);
        out += ',';
        appendNumber(out, count.count);
        out += ']';
    });
}

void appendWords(QByteArray& out, const PracticeRecord& record) {
    appendArray(out, record.wordMisses, [&](const WordMiss& miss) {
        out += '[';
        appendString(out, miss.word);
        out += ',';
        appendString(out, miss.sentence);
        out += ']';
    });
}

// Each repetition with its score, null when the recogniser caught nothing.
void appendSpoken(QByteArray& out, const PracticeRecord& record) {
    appendArray(out, record.spoken, [&](const SpokenRepetition& repetition) {
        out += "{\"missed\":";
        appendArray(out, repetition.missed, [&](const QString& word) { appendString(out, word); });
        out += ",\"nearMisses\":";
        appendArray(out, repetition.nearMisses, [&](const NearMissHeard& nearMiss) {
            out += "{\"rule\":";
            appendString(out, nearMiss.rule);
            out += ",\"word\":";
            appendString(out, nearMiss.word);
            out += '}';
        });
        out += ",\"score\":";
        if (repetition.score)
            appendNumber(out, *repetition.score);
        else
            out += "null";
        out += ",\"sentence\":";
        appendString(out, repetition.sentence);
        out += '}';
    });
}

// One run as a compact JSON object, its fields in the order of their names; `courseName` is null for a course
// without a name of its own.
void appendJsonRun(QByteArray& out, LocalOffsets& offsets, const PracticeRecord& r,
                   const QString& courseName) {
    // Each name passed in carries its leading '{' or ',' and its colon, so a call writes one whole
    // key-value pair.
    const auto field = [&out](const char* name, int value) {
        out += name;
        appendNumber(out, value);
    };
    // The keys follow alphabetical order, the order QJsonDocument writes its keys in; a field
    // added later must go in its alphabetical place.
    field("{\"bestSpeed\":", r.bestSpeed);
    field(",\"correctKeys\":", r.correctKeys);
    out += ",\"courseName\":";
    if (courseName.isEmpty())
        out += "null";
    else
        appendString(out, courseName);
    out += ",\"ended\":";
    appendString(out, timeText(r.ended, offsets));
    field(",\"finalSpeed\":", r.finalSpeed);
    // The flag is written as a JSON boolean, unlike the CSV, which writes 0 or 1.
    out += r.finished ? ",\"finished\":true" : ",\"finished\":false";
    field(",\"followCount\":", r.followCount);
    out += ",\"keyCounts\":";
    appendKeys(out, r);
    field(",\"lesson\":", r.lesson);
    field(",\"readCount\":", r.readCount);
    field(",\"replays\":", r.replays);
    field(",\"score\":", r.score);
    out += ",\"screen\":";
    appendString(out, screenName(r.screen));
    field(",\"sentencesDone\":", r.sentencesDone);
    out += ",\"series\":";
    appendString(out, r.seriesCode);
    out += ",\"speedSamples\":";
    appendSpeeds(out, r);
    out += ",\"spoken\":";
    appendSpoken(out, r);
    out += ",\"started\":";
    appendString(out, timeText(r.started, offsets));
    out += ",\"wordMisses\":";
    appendWords(out, r);
    field(",\"wrongKeys\":", r.wrongKeys);
    out += '}';
}

// The review items come before the runs (the keys in QJsonDocument's order); each array holds an entry a
// line.
void appendJsonBegin(QByteArray& out) {
    out += "{\"review\":[";
}

// The newline ends the last review line; with no review items the array closes at once as [].
void appendJsonRunsBegin(QByteArray& out, bool anyReviewItem) {
    if (anyReviewItem)
        out += '\n';
    out += "],\"runs\":[";
}

void appendJsonSeparator(QByteArray& out, bool first) {
    // Every entry starts on a fresh line, and from the second on the comma goes before that line
    // break.
    out += first ? "\n" : ",\n";
}

void appendJsonEnd(QByteArray& out, bool anyRun) {
    if (anyRun)
        out += '\n';
    // schemaVersion comes last because it sorts after review and runs.
    out += "],\"schemaVersion\":";
    appendNumber(out, HistoryStore::schemaVersion);
    out += "}\n";
}

void appendCsvCell(QByteArray& out, QByteArrayView utf8) {
    // A cell is quoted only when it holds a comma, a quote or a line break; a quote inside is
    // doubled, so a"b becomes "a""b".
    if (!utf8.contains(',') && !utf8.contains('"') && !utf8.contains('\n') && !utf8.contains('\r')) {
        out += utf8;
        return;
    }
    out += '"';
    for (const char byte : utf8) {
        if (byte == '"')
            out += '"';
        out += byte;
    }
    out += '"';
}

void appendCsvLine(QByteArray& out, const QStringList& row) {
    for (qsizetype column = 0; column < row.size(); ++column) {
        if (column > 0)
            out += ',';
        appendCsvCell(out, row.at(column).toUtf8());
    }
    // Lines end in CRLF, the CSV convention.
    out += "\r\n";
}

// The header must name the cells in the same order as appendCsvRun writes them.
const QStringList csvColumns{"screen",        "series",    "lesson",       "started",    "ended",
                             "sentencesDone", "finished",  "speedSamples", "finalSpeed", "bestSpeed",
                             "correctKeys",   "wrongKeys", "score",        "replays",    "readCount",
                             "followCount",   "keyCounts", "wordMisses",   "spoken",     "courseName"};

// One run a line; its details are their compact JSON arrays, each in a cell. `cell` is scratch space.
void appendCsvRun(QByteArray& out, QByteArray& cell, LocalOffsets& offsets, const PracticeRecord& r,
                  const QString& courseName) {
    // text and number each write their separator after the cell; json does not, so the caller adds
    // the comma after each JSON cell. The last cell, courseName, is followed only by the line end.
    const auto text = [&](QStringView value) {
        appendCsvCell(out, value.toUtf8());
        out += ',';
    };
    const auto number = [&](int value) {
        appendNumber(out, value);
        out += ',';
    };
    const auto json = [&](void (*append)(QByteArray&, const PracticeRecord&)) {
        // The array is built in the reused scratch buffer first, because appendCsvCell has to see
        // the whole cell before it can tell whether to quote it.
        cell.resize(0);
        append(cell, r);
        appendCsvCell(out, cell);
    };
    text(screenName(r.screen));
    text(r.seriesCode);
    number(r.lesson);
    text(timeText(r.started, offsets));
    text(timeText(r.ended, offsets));
    number(r.sentencesDone);
    number(int(r.finished));
    json(appendSpeeds);
    out += ',';
    number(r.finalSpeed);
    number(r.bestSpeed);
    number(r.correctKeys);
    number(r.wrongKeys);
    number(r.score);
    number(r.replays);
    number(r.readCount);
    number(r.followCount);
    json(appendKeys);
    out += ',';
    json(appendWords);
    out += ',';
    json(appendSpoken);
    out += ',';
    appendCsvCell(out, courseName.toUtf8());
    out += "\r\n";
}

// Gathers the text of a whole export, as the file or as bytes in memory.
class ExportText {
public:
    // The constructor writes the header at once: the opening of the review array for JSON, or the
    // byte-order mark and column line for CSV.
    ExportText(bool json, const CourseNames& courseNames) : json(json), courseNames(courseNames) {
        if (json) {
            appendJsonBegin(text);
        } else {
            text += byteOrderMark;
            appendCsvLine(text, csvColumns);
        }
    }

    // Review items go before every run.
    void addReviewItem(const QJsonObject& item) {
        // JSON only: once add() has opened the runs array, a review item would land inside it, so
        // every review item has to come first.
        appendJsonSeparator(text, reviewItems == 0);
        text += QJsonDocument(item).toJson(QJsonDocument::Compact);
        ++reviewItems;
    }

    void add(const PracticeRecord& record) {
        if (json) {
            // The first run closes the review array and opens the runs array; later calls find
            // runsBegun set and add nothing.
            beginRuns();
            appendJsonSeparator(text, runs == 0);
            appendJsonRun(text, offsets, record, courseNames.value(record.seriesCode));
        } else {
            appendCsvRun(text, cell, offsets, record, courseNames.value(record.seriesCode));
        }
        ++runs;
    }
    // Call it once, after the last item. It also opens the runs array when there were no runs, so
    // the JSON always has both arrays. The reference returned is the buffer itself, holding
    // whatever has not been flushed.
    QByteArray& end() {
        if (json) {
            beginRuns();
            appendJsonEnd(text, runs > 0);
        }
        return text;
    }

    // Public so that streamHistory can write the buffer out and empty it between entries.
    QByteArray text;

private:
    void beginRuns() {
        if (runsBegun)
            return;
        appendJsonRunsBegin(text, reviewItems > 0);
        runsBegun = true;
    }

    bool json;
    const CourseNames& courseNames;
    bool runsBegun = false;
    // The counts decide only the separators and the line breaks around the arrays.
    qint64 reviewItems = 0;
    qint64 runs = 0;
    QByteArray cell;
    LocalOffsets offsets;
};

template <typename Records>
QByteArray wholeText(const Records& records, bool json, const CourseNames& courseNames) {
    ExportText text(json, courseNames);
    for (const PracticeRecord& record : records)
        text.add(record);
    return text.end();
}

// Writes the history file's runs to the open file as they are read. Empty on success, else why not.
QString streamHistory(HistoryStore& store, QSaveFile& file, bool json, const CourseNames& courseNames) {
    ExportText text(json, courseNames);
    // The extra quarter gives room for the entry that pushes the buffer past the threshold, so it
    // seldom has to grow.
    text.text.reserve(flushBytes + flushBytes / 4);
    bool written = true;
    const auto flush = [&] {
        if (text.text.size() >= flushBytes) {
            // Once a write fails, written stays false and the && skips every later write; the
            // buffer is still emptied, so memory stays bounded.
            written = written && file.write(text.text) == text.text.size();
            text.text.resize(0);
        }
    };
    if (json) {
        writeReviewItems(store.connection(), [&](const QJsonObject& item) {
            text.addReviewItem(item);
            flush();
            // The callback passes writeReviewItems whether writing has gone well so far.
            return written;
        });
    }
    store.forEachRun([&](const PracticeRecord& record) {
        text.add(record);
        flush();
    });
    const QByteArray& rest = text.end();
    written = written && file.write(rest) == rest.size();
    // A damaged history returns before commit, and an uncommitted QSaveFile is discarded, so the
    // target stays as it was.
    if (store.trouble() == HistoryTrouble::Damaged)
        return store.problem();
    return written && file.commit() ? QString() : file.errorString();
}

} // namespace

QByteArray historyJson(const QList<PracticeRecord>& records, const CourseNames& courseNames) {
    return wholeText(records, true, courseNames);
}

QByteArray historyCsv(const QList<PracticeRecord>& records, const CourseNames& courseNames) {
    return wholeText(records, false, courseNames);
}

QByteArray missedWordsCsv(const QList<MissedWord>& words) {
    QByteArray bytes = byteOrderMark;
    // The header row names the three columns in the order word, count, sentence.
    appendCsvLine(bytes, {QStringLiteral("单词"), QStringLiteral("次数"), QStringLiteral("句子")});
    for (const MissedWord& word : words)
        appendCsvLine(bytes, {word.word, QString::number(word.count), word.sentence});
    return bytes;
}

QString writeWholeFile(const QString& target, const QByteArray& bytes) {
    QSaveFile file(target);
    // The || stops at the first failure, and without a commit the QSaveFile leaves the target as
    // it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return file.errorString();
    return {};
}

QString exportHistory(const QString& historyFile, const QString& target, const CourseNames& courseNames) {
    // The extension is compared in lowercase, so out.JSON exports as JSON.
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
    // The target is opened only after the history has opened, so a history that cannot be read
    // leaves no new file behind.
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    return streamHistory(store, file, extension == "json", courseNames);
}
