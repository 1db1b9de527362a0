#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// What making a course from a learner's recordings or text takes and gives, shared by the course tool and
// the program's import window; the work itself lives in the course library (tools/course), which pulls
// the encoder and the speech synthesiser and so is loaded by the program only when first used.

// A course made whole: its series, where it goes, and what its records say of the voice.
struct CourseRequest {
    QString seriesCode;
    QString outPath; // empty: the series' file in the lesson folder
    bool force = false;
    bool slow = false;
    bool female = false;
    // Lexorin itself asks: it holds the single-copy lock, and its selection screen has given every lesson
    // file its own name.
    bool fromProgram = false;
    QString courseName = {}; // the learner's own name for the course, stored in its file; empty: none
};

struct RecordingFiles {
    QString audioPath;
    QString timingPath; // empty: found beside the recording by its base name
    QString scriptPath; // a plain text said in the recording, aligned with it instead of a timing file
};

struct ImportRequest {
    CourseRequest course;
    QList<RecordingFiles> recordings;
    bool lessonsFromNames = false;
    bool acceptMismatch = false; // write the course even when times do not fit a recording
};

struct SpeakRequest {
    CourseRequest course;
    QString textPath;
};

// A line of a recording's timing file or of a text that the learner should look at.
struct CourseNote {
    enum class Kind {
        TooShort,   // a sentence shorter than anyone says a word: `seconds`, `sentence`
        TooLong,    // longer than anyone repeats in one go: `seconds`, `sentence`
        LeftOut,    // a line that gave no sentence: `detail` is the reason
        Untypeable, // characters no keyboard types: `detail` holds them, blank-separated
        Check,      // anything else worth a look: `detail` says what
    };
    Kind kind = Kind::Check;
    QString file = {};
    int line = 0;
    QString detail = {};
    QString sentence = {};
    double seconds = 0;
};

// What listening to one sentence's clip found: the recogniser heard most of its words (confirmed), some
// (doubtful) or hardly any (not found). Where the clip lies in its recording, after any shift of the times.
struct SentenceCheck {
    enum class Verdict { Confirmed, Doubtful, NotFound };
    int lesson = 0;
    QString sentence;
    QString file; // the timing file (or the video) and line the sentence comes from
    int line = 0;
    qint64 startMs = 0;
    qint64 lengthMs = 0;
    Verdict verdict = Verdict::NotFound;
    int percent = -1; // the share of its words heard; -1 when none was
};

struct CourseOutcome {
    enum class End { Made, Failed, Cancelled };
    End end = End::Failed;
    QString problem;            // why it failed, as the course tool tells it
    bool timesDoNotFit = false; // failed because a timing file does not fit its recording
    QString filePath;
    int lessons = 0;
    int sentences = 0;
    qint64 recordingMs = 0;
    QList<CourseNote> notes; // the first ones of each kind
    int notesNotKept = 0;
    QList<SentenceCheck> checks; // every sentence listened to, in course order
};

// One sentence found in a recording before anything is written: its lesson, text and clip, and what
// listening to the clip found. The learner may edit it; the course is written from it as it then stands.
struct PreparedSentence {
    SentenceCheck check; // lesson, text, where its text stands, the clip's start and length, the verdict
    bool listened = false;
    QString audioPath;
    int sampleRate = 0;
    qint64 firstSample = 0;
    qint64 sampleCount = 0;
    qint64 recordingSamples = 0; // the length of its recording, which no clip passes
    QList<CourseNote> notes;     // what cutting and listening to it found worth a look
};

// A lesson's recording as prepared: what its timing file or text left out or warned of.
struct PreparedLesson {
    QString audioPath;
    QString timingPath;
    QList<CourseNote> notes;
};

// Recordings read, timed and listened to, nothing written yet. `outcome` tells whether they were (Made),
// why not, and whether the times do not fit (`mismatches`, which a course is written with only when the
// learner accepts them).
struct PreparedCourse {
    CourseOutcome outcome;
    QList<PreparedLesson> lessons;
    QList<PreparedSentence> sentences; // in course order
    QStringList mismatches;
};

// Told after each sentence, and asked before each whether to stop; called on the thread that makes the
// course.
class CourseProgress {
public:
    virtual ~CourseProgress() = default;
    virtual void sentenceDone(int done, int total) = 0;
    virtual bool cancelled() const = 0;
};

// Makes a course; a course stopped or failed leaves nothing under its file's name.
class CourseMaker {
public:
    virtual ~CourseMaker() = default;
    // Reads, times and listens to the recordings; writes nothing.
    virtual PreparedCourse prepareRecordings(const ImportRequest& request, CourseProgress& progress) = 0;
    // Writes the sentences as they stand, each clip cut where it now lies; lessons left without a
    // sentence are passed over.
    virtual CourseOutcome writeRecordings(const ImportRequest& request, const PreparedCourse& prepared,
                                          CourseProgress& progress) = 0;
    // The sentence's clip as a WAV file; empty when its recording cannot be read.
    virtual QByteArray sentenceClip(const PreparedSentence& sentence) = 0;
    virtual CourseOutcome speakText(const SpeakRequest& request, CourseProgress& progress) = 0;
    // The album a recording's tags name, as a name for the course made of it; empty when none. Reads the
    // file: called away from any window.
    virtual QString albumName(const QString& recordingPath) = 0;
};

// The course module's one export: its maker, which lives as long as the program.
using CourseModuleFunction = CourseMaker*();
inline constexpr char courseModuleName[] = "lexorin-course-maker";
inline constexpr char courseModuleMaker[] = "lexorinCourseMaker";
