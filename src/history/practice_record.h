#pragma once

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// The kind of practice, after the screen a run was practised on; the names are the ones the history store and
// its export use.
enum class PracticeKind { FollowReading, Typing, Dictation };

QString screenName(PracticeKind screen);
// False when the name is none of the three.
bool screenFromName(const QString& name, PracticeKind* screen);

// How often a key was pressed where another (or the same) was expected, in lower case.
struct KeyCount {
    QString expected;
    QString typed;
    int count = 0;

    bool operator==(const KeyCount&) const = default;
};

// A word of a sentence in which a dictation key was wrong or a character was shown.
struct WordMiss {
    QString word;
    QString sentence;

    bool operator==(const WordMiss&) const = default;
};

// A word heard said as a learner's likely slip, and the slip's rule in IPA ("θ→s").
struct NearMissHeard {
    QString word;
    QString rule;

    bool operator==(const NearMissHeard&) const = default;
};

// Follow-reading: one repetition of a sentence as the recogniser heard it: the share of its words heard, none
// when it caught nothing, the words it did not hear and those heard as near-misses, in the sentence's order.
struct SpokenRepetition {
    QString sentence;
    std::optional<int> score;
    QStringList missed;
    QList<NearMissHeard> nearMisses = {};

    bool operator==(const SpokenRepetition&) const = default;
};

// How one sentence went in a run, for review: its place in the lesson, its text as practised, the skill
// ("listen" for dictation, "speak" for follow-reading), when, the grade (1 Again … 4 Easy; 0 when the learner
// added it to review by hand, -1 when they took it out) and what the grade was taken from. Place 0 means not
// known (taken from a history that did not keep it).
struct SentenceOutcome {
    int position = 0;
    QString sentence;
    QString skill;
    QDateTime at;
    int grade = 0;
    QString evidence;

    bool operator==(const SentenceOutcome&) const = default;
};

// The names learners gave the courses in the series' places, by series code (library/course_names.h): the
// history keeps a run's series, and a course's name lives in its lesson file.
using CourseNames = QHash<QString, QString>;

// One practice run as the history keeps it: a lesson practised on one screen from its start to its end or
// until the learner left.
struct PracticeRecord {
    PracticeKind screen = PracticeKind::Typing;
    QString seriesCode;
    int lesson = 0;
    QDateTime started;
    QDateTime ended;
    int sentencesDone = 0;
    // False for a run left before the lesson's end.
    bool finished = false;

    // Typing: characters per minute every 5 s, the last and the highest.
    QList<int> speedSamples;
    int finalSpeed = 0;
    int bestSpeed = 0;
    // Typing and dictation.
    int correctKeys = 0;
    int wrongKeys = 0;
    // Dictation.
    int score = 0;
    int replays = 0;
    // Follow-reading: how often each sentence was played, and how often the learner repeated it.
    int readCount = 0;
    int followCount = 0;

    QList<KeyCount> keyCounts;
    QList<WordMiss> wordMisses;
    // Follow-reading: every repetition scored, in the order said.
    QList<SpokenRepetition> spoken;
    // Dictation and follow-reading: each sentence's outcome, graded when the run is stored.
    QList<SentenceOutcome> outcomes;

    bool operator==(const PracticeRecord&) const = default;
};
