/*
 * Locates a due item's sentence in its series' lesson database. Each database is opened the first
 * time its series is needed and is then cached by series code. A cached null marks a series whose
 * file could not be opened, so that file is not tried again until close() empties the cache.
 * find() first tries the stored position and checks it by text hash, then scans the lesson for the
 * same hash.
 */
#include "review_sentences.h"

#include "library/series_catalogue.h"
#include "library/series_swap.h"
#include "practice/sentence_length.h"
#include "sentence_key.h"
#include "settings/setting_keys.h"

#include <QDir>
#include <QFile>

ReviewSentences::ReviewSentences(QString lessonFolder, const SettingsStore& settings)
    : lessonFolder(std::move(lessonFolder)), settings(settings) {}

ReviewSentences::~ReviewSentences() {
    // Destruction releases every open database through close().
    close();
}

void ReviewSentences::close() {
    databases.clear();
}

LessonDatabase* ReviewSentences::database(const QString& series) {
    // A cached entry is returned even when it is null.
    if (const auto open = databases.constFind(series); open != databases.constEnd())
        return open->get();
    std::shared_ptr<LessonDatabase> opened;
    // An unknown series also ends with null cached for it.
    if (const SeriesEntry* entry = SeriesCatalogue::findSeries(series)) {
        // The series in use carries the active name while the program runs; the first series shares its file
        // with the code chosen before any choice.
        const SeriesEntry* inUse = SeriesCatalogue::findSeries(perSeriesKey(settings));
        const QString active = activeLessonFilePath(lessonFolder);
        // The active file is used only when the series in use shares this entry's library file and
        // the active file exists; otherwise the entry's library file in the lesson folder is used.
        const QString file = inUse && inUse->libraryFile == entry->libraryFile && QFile::exists(active)
                                 ? active
                                 : QDir(lessonFolder).filePath(entry->libraryFile);
        opened = std::make_shared<LessonDatabase>();
        // A failed open drops the database, which leaves null in the cache.
        if (opened->openLessonDatabase(file, lessonFilePassword(settings)) != LessonFileError::None)
            opened.reset();
    }
    databases.insert(series, opened);
    return opened.get();
}

std::optional<ReviewSentence> ReviewSentences::find(const DueItem& item) {
    LessonDatabase* lessons = database(item.series);
    if (!lessons)
        return std::nullopt;
    const std::optional<LessonRange> range = lessons->findLessonRange(
        item.lesson, double(lessons->lessonNumbers().size()), lessons->recordCount());
    if (!range)
        return std::nullopt;
    // sameText moves the database's current record. After the search the cursor therefore rests on
    // the matching record, and sentence(), sound() and normal() below read that record.
    const auto sameText = [&](int record) {
        lessons->goToRecord(record);
        return sentenceHash(practisedSentence(lessons->sentence())) == item.textHash;
    };
    // Positions count from 1, so position 3 in a lesson starting at record 40 tries record 42
    // first.
    int record = range->firstRecord + item.position - 1;
    // Short-circuiting means a position outside the lesson is never read; the full scan runs in
    // its place.
    if (item.position < 1 || item.position > range->sentenceCount() || !sameText(record)) {
        record = range->firstRecord;
        while (record <= range->lastRecord && !sameText(record))
            ++record;
        if (record > range->lastRecord)
            return std::nullopt;
    }
    const QString stored = lessons->sentence();
    // The position returned is where the text was found, which can differ from the stored one.
    return ReviewSentence{record - range->firstRecord + 1, practisedSentence(stored), shownSentence(stored),
                          lessons->sound(), lessons->normal()};
}
