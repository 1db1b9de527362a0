/*
 * Walks every record once in stored order, adding up sentences and MP3 durations per run of
 * lessons and in total. It also collects order faults and the positions of records whose sound is
 * not playable MP3.
 */
#include "lesson_file_summary.h"

#include "content/lesson_database.h"
#include "course_messages.h"
#include "lesson_order.h"
#include "mp3_length.h"
#include "mp3_sniff.h"

LessonFileSummary summarizeLessonFile(LessonDatabase& database, const std::function<void(int)>& progress) {
    LessonFileSummary summary;
    summary.sentenceCount = database.recordCount();
    // Distinct lesson numbers come from the database, so a lesson split into two runs counts once
    // here but appears twice in lessons.
    summary.lessonCount = int(database.lessonNumbers().size());
    // Starting at 0 means the first record is checked as following lesson 0.
    int previousLesson = 0;
    for (int position = 1; position <= database.recordCount(); ++position) {
        progress(position);
        database.goToRecord(position);
        const int lesson = database.fieldValue(QStringLiteral("lesson")).toInt();
        if (const QString fault = lessonOrderFault(previousLesson, lesson); !fault.isEmpty())
            summary.orderFaults.append(CourseMessages::tr("record %1: %2").arg(position).arg(fault));
        // A new run starts whenever the lesson changes, so lessons 1, 1, 2, 1 give runs for 1, 2
        // and 1.
        if (summary.lessons.isEmpty() || lesson != previousLesson)
            summary.lessons.append({lesson, 0, 0});
        previousLesson = lesson;

        const QByteArray sound = database.sound();
        // Sound that fails the MP3 sniff or cannot be measured still counts as a sentence, but
        // adds 0 ms.
        const std::optional<qint64> milliseconds =
            looksLikeMp3(sound) ? mp3Milliseconds(sound) : std::nullopt;
        if (!milliseconds)
            summary.unreadableRecords.append(position);
        LessonSummary& current = summary.lessons.last();
        ++current.sentences;
        current.milliseconds += milliseconds.value_or(0);
        summary.milliseconds += milliseconds.value_or(0);
    }
    return summary;
}
