#include "lesson_database.h"

#include "content/sqlite_statement.h"
#include "settings/setting_keys.h"
#include "settings/settings_store.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <array>
#include <vector>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace {

const std::array<QString, 5> fieldNames{QStringLiteral("lesson"), QStringLiteral("sentence"),
                                        QStringLiteral("normal"), QStringLiteral("male"),
                                        QStringLiteral("sound")};

// A wrong key and a foreign file both fail with "not a database". A lesson file is whole pages of noise
// (1024 bytes each from SQLCipher 3, 4096 from SQLCipher 4) without the plain SQLite header; any other file
// is no lesson file. Noise that happens to fill whole pages cannot be told from a lesson file with another
// password, so the learner is told both.
bool looksEncrypted(const QString& filePath, qint64 fileSize) {
    constexpr qint64 pageSize = 1024;
    QFile file(filePath);
    if (fileSize < pageSize || fileSize % pageSize != 0 || !file.open(QIODevice::ReadOnly))
        return false;
    return !file.read(16).startsWith("SQLite format 3");
}

#if defined(__x86_64__)
__attribute__((target("avx"))) void clearUpperVectorHalves() {
    _mm256_zeroupper();
}
#endif

// The key is derived from the password at the first read, in SSE code that runs at half speed while the
// upper halves of the AVX registers hold data left by the toolkit's drawing; clearing them first halves the
// cost of opening a file.
void prepareForKeyDerivation() {
#if defined(__x86_64__)
    if (__builtin_cpu_supports("avx"))
        clearUpperVectorHalves();
#endif
}

int countOf(sqlite3* db, const char* sql, int* result) {
    const SqliteStatement query(db, sql);
    const int status = query.step();
    if (status == SQLITE_ROW)
        *result = sqlite().column_int(query.get(), 0);
    return query.isValid() ? status : sqlite().errcode(db);
}

LessonFileError checkLessonTable(sqlite3* db, const QString& filePath, qint64 fileSize) {
    int tables = 0;
    const int status = countOf(db, "SELECT count(*) FROM sqlite_master", &tables);
    if (status == SQLITE_NOTADB && looksEncrypted(filePath, fileSize))
        return LessonFileError::WrongPassword;
    if (status != SQLITE_ROW)
        return LessonFileError::NotALessonFile;
    countOf(db,
            "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'awaytable' COLLATE NOCASE",
            &tables);
    if (tables == 0)
        return LessonFileError::MissingTable;
    const SqliteStatement fields(db, "SELECT lesson, sentence, normal, male, sound FROM awaytable LIMIT 0");
    return fields.isValid() ? LessonFileError::None : LessonFileError::NotALessonFile;
}

// The engine reads the pairs from the lesson index where the file has one (a few pages) and from the table
// otherwise (a page per recording); either way they are put in stored order here.
bool readLessonColumn(sqlite3* db, QList<qint64>& rowIds, QList<int>& lessons) {
    const SqliteStatement query(db, "SELECT rowid, lesson FROM awaytable");
    std::vector<std::pair<qint64, int>> records;
    int status = query.step();
    for (; status == SQLITE_ROW; status = query.step())
        records.emplace_back(sqlite().column_int64(query.get(), 0), sqlite().column_int(query.get(), 1));
    std::sort(records.begin(), records.end());
    for (const auto& [rowId, lesson] : records) {
        rowIds.append(rowId);
        lessons.append(lesson);
    }
    return status == SQLITE_DONE;
}

// Scans visit every record: the first and last positions (1-based) holding the lesson, 0 when none does.
int firstPositionOf(const QList<int>& lessons, double lesson) {
    const auto found = std::find(lessons.begin(), lessons.end(), lesson);
    return found == lessons.end() ? 0 : int(found - lessons.begin()) + 1;
}

int lastPositionOf(const QList<int>& lessons, double lesson) {
    const auto found = std::find(lessons.rbegin(), lessons.rend(), lesson);
    return found == lessons.rend() ? 0 : int(lessons.rend() - found);
}

QVariant columnValue(sqlite3_stmt* statement, const QString& field) {
    if (field == QLatin1String("sentence"))
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite().column_text(statement, 0)),
                                 sqlite().column_bytes(statement, 0));
    if (field == QLatin1String("sound"))
        return QByteArray(static_cast<const char*>(sqlite().column_blob(statement, 0)),
                          sqlite().column_bytes(statement, 0));
    if (field == QLatin1String("lesson"))
        return sqlite().column_int(statement, 0);
    return sqlite().column_int(statement, 0) != 0;
}

} // namespace

QString lessonFileErrorMessage(LessonFileError error) {
    switch (error) {
    case LessonFileError::None:
        return {};
    case LessonFileError::Missing:
        return QStringLiteral("找不到课文文件。");
    case LessonFileError::NotALessonFile:
        return QStringLiteral("课文文件已损坏，或者不是课文文件。");
    case LessonFileError::WrongPassword:
        return QStringLiteral("课文文件的密码不符，或者它不是课文文件，无法打开。");
    case LessonFileError::MissingTable:
        return QStringLiteral("课文文件中没有课文表。");
    }
    return {};
}

QString lessonFilePassword(const SettingsStore& settings) {
    const QString chosen = settings.getSetting(Sections::lessonFiles, QStringLiteral("password"));
    return chosen.isEmpty() ? QStringLiteral(LEXORIN_LESSON_PASSWORD) : chosen;
}

LessonDatabase::~LessonDatabase() {
    closeLessonDatabase();
}

LessonFileError LessonDatabase::openLessonDatabase(const QString& filePath, const QString& password) {
    closeLessonDatabase();
    const QFileInfo file(filePath);
    if (!file.isFile())
        return LessonFileError::Missing;
    if (sqlite().open_v2(QFile::encodeName(filePath).constData(), &db, SQLITE_OPEN_READONLY, nullptr) !=
        SQLITE_OK) {
        closeLessonDatabase();
        return LessonFileError::Missing;
    }
    const QByteArray key = password.toUtf8();
    sqlite().key(db, key.constData(), int(key.size()));
    // The read transaction lasts as long as the connection: no writer can change the file under the screen.
    sqlite().exec(db, "BEGIN", nullptr, nullptr, nullptr);
    prepareForKeyDerivation();
    LessonFileError error =
        file.size() == 0 ? LessonFileError::NotALessonFile : checkLessonTable(db, filePath, file.size());
    // The engine finds a truncated file at the first read: its header counts more pages than the file holds.
    if (error == LessonFileError::None && !readLessonColumn(db, rowIds, lessons))
        error = LessonFileError::NotALessonFile;
    if (error != LessonFileError::None) {
        closeLessonDatabase();
        return error;
    }
    current = rowIds.isEmpty() ? 0 : 1;
    return LessonFileError::None;
}

std::optional<LessonRange> LessonDatabase::findLessonRange(double lesson, double lessonCount,
                                                           double seriesRecordCount) {
    const int first = firstPositionOf(lessons, lesson);
    if (first == 0)
        return std::nullopt;
    const int last = lastPositionOf(lessons, lesson);
    const int seriesEnd = int(std::min<double>(seriesRecordCount, recordCount()));

    LessonRange range;
    if (lessonCount == 1) {
        range = {1, seriesEnd};
    } else if (lesson == 1) {
        const int nextLesson = firstPositionOf(lessons, 2);
        range = {1, nextLesson == 0 ? last : nextLesson - 1};
    } else if (lesson == lessonCount) {
        range = {first, seriesEnd};
    } else {
        const int previousLesson = lastPositionOf(lessons, lesson - 1);
        range = {previousLesson == 0 ? first : previousLesson + 1, last};
    }
    // A file or series count that breaks the ordering rules must not give an empty or reversed range.
    if (range.lastRecord < range.firstRecord)
        range = {first, last};
    goToRecord(range.firstRecord);
    return range;
}

void LessonDatabase::goToRecord(int position) {
    current = rowIds.isEmpty() ? 0 : std::clamp(position, 1, recordCount());
}

bool LessonDatabase::nextRecord() {
    if (current >= recordCount())
        return false;
    ++current;
    return true;
}

QString LessonDatabase::courseName() const {
    int tables = 0;
    countOf(db, "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'lexorin_course'",
            &tables);
    if (tables == 0)
        return {};
    const SqliteStatement query(db, "SELECT name FROM lexorin_course LIMIT 1");
    if (query.step() != SQLITE_ROW)
        return {};
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite().column_text(query.get(), 0)),
                             sqlite().column_bytes(query.get(), 0));
}

QList<int> LessonDatabase::lessonNumbers() const {
    QList<int> numbers = lessons;
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    return numbers;
}

QVariant LessonDatabase::fieldValue(const QString& field) const {
    if (current == 0 || std::find(fieldNames.begin(), fieldNames.end(), field) == fieldNames.end())
        return {};
    // The name comes from the fixed list above, never from elsewhere, so it can go into the text.
    const QByteArray sql = "SELECT " + field.toLatin1() + " FROM awaytable WHERE rowid = ?";
    const SqliteStatement query(db, sql.constData());
    sqlite().bind_int64(query.get(), 1, rowIds.at(current - 1));
    if (query.step() != SQLITE_ROW)
        return {};
    return columnValue(query.get(), field);
}

void LessonDatabase::closeLessonDatabase() {
    if (db) {
        sqlite().exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite().close(db);
        db = nullptr;
    }
    rowIds.clear();
    lessons.clear();
    current = 0;
}
