#pragma once

#include "content/lesson_database.h"
#include "review_queue.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <memory>
#include <optional>

class SettingsStore;

// A review item's sentence as its lesson file holds it now.
struct ReviewSentence {
    // Its place in the lesson, from 1.
    int position = 0;
    // As practised and as shown (see practice/sentence_length.h).
    QString said;
    QString shown;
    QByteArray sound;
    bool normalSpeed = true;
};

// Finds review items' sentences in the lesson files of every series: the series in use under the active
// name, every other under its library name. Files are only read, never renamed; each is opened at its first
// item and kept open until close().
class ReviewSentences {
public:
    ReviewSentences(QString lessonFolder, const SettingsStore& settings);
    ~ReviewSentences();
    ReviewSentences(const ReviewSentences&) = delete;
    ReviewSentences& operator=(const ReviewSentences&) = delete;

    // The item's sentence: at its place in its lesson when the text there is the same, else wherever in the
    // lesson that text stands. None when its file, its lesson or its text is gone.
    std::optional<ReviewSentence> find(const DueItem& item);
    // Lets go of every file, so that the menu can rename them.
    void close();

private:
    LessonDatabase* database(const QString& series);

    const QString lessonFolder;
    const SettingsStore& settings;
    // Null for a series whose file cannot be opened.
    QHash<QString, std::shared_ptr<LessonDatabase>> databases;
};
