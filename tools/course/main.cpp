// lexorin-course: makes, inspects and unpacks Lexorin lesson files.
#include "console.h"
#include "course_commands.h"
#include "course_messages.h"
#include "course_output.h"

#include <QCoreApplication>
#include <QHash>
#include <QStringList>
#include <cstdio>

namespace {

// Chinese in the translation, as every message.
const char usage[] = QT_TRANSLATE_NOOP(
    "CourseMessages", R"(Usage: lexorin-course import --series CODE [OPTIONS] LESSON1.mp3 [LESSON2.mp3 ...]
       lexorin-course speak --series CODE [OPTIONS] TEXT.txt
       lexorin-course series [--folder DIR]
       lexorin-course score --sentence TEXT RECORDING
       lexorin-course build [--force] MANIFEST.tsv OUT.lsn
       lexorin-course info FILE.lsn
       lexorin-course export FILE.lsn DIR

Makes, inspects and unpacks Lexorin lesson files.

Commands:
  import   Make the course of series CODE from recordings (MP3, WAV, FLAC, Ogg,
           M4A, MP4, WebM, MKV and whatever else FFmpeg reads),
           one lesson per recording, numbered 1, 2, 3, ... in the order given.
           Each recording is cut into one record per sentence at the times of
           its lyrics or subtitle file, found beside it by its base name (.lrc,
           .srt, .vtt). Text may be UTF-8, UTF-16 or GB18030 (GBK), also mixed
           line by line; a Chinese translation on the same line or on a line with
           the same time is left out. The sentences keep the characters of an
           ordinary keyboard: curly quotes and apostrophes become ' and ", dashes
           -, the ellipsis ..., full-width letters, digits and punctuation their
           ASCII forms, × x, ½ 1/2, ℃ "degrees C", ß ss, æ ae, accents are dropped
           and control characters left out; other characters no keyboard types
           are told. A sentence over 400 characters is split at its punctuation.
           Every sentence gets up to 150 ms of the quiet before it and ends 250 ms
           after its speech at most, and is encoded as mono MP3; one without an
           end time, or spanning over 30 s, ends where its speech pauses (at most
           30 s). A video without a timing file beside it is timed by its own
           subtitle track; a recording given with --text is timed by finding
           where it says each sentence of the text. Each sentence is listened
           to by the speech recogniser: times off by a constant are moved;
           times that do not fit the recording, or a recording in which most
           sentences are not heard, stop the import (see --accept-mismatch).
  speak    Make the course of series CODE from a plain text (UTF-8 or GB18030)
           spoken by the Flite speech synthesiser, one record per sentence.
           Lines run on; a sentence ends at . ! ? or ... unless the next word
           starts in lower case, and not after Mr. Mrs. Ms. Dr. Prof. St. Mt.
           e.g. i.e. vs. cf., an initial (J. K.) or No. before a number; a stop
           inside a word (3.5, U.S.A) ends nothing. A blank line or a line
           "# Lesson N" starts the next lesson (N must be its number); other
           lines starting with # are comments. Text is kept as import keeps it:
           Chinese translations are left out, typography becomes ASCII, long
           sentences are split.
  series   List the series: code, file name, the lessons and sentences the
           catalogue expects, and the file found in the lesson folder.
  score    Tell which words of the sentence TEXT the speech recogniser heard
           in RECORDING (MP3, WAV, FLAC, Ogg), as one JSON object:
             {"sentence": TEXT, "score": 0-100 or null,
              "words": [{"word": "Good", "heard": true}, ...]}
           The score is the share of the words heard; null when it caught
           none of them. It tells which words came through, not how well
           they were pronounced.
  build    Make a new lesson file from a manifest: one line per sentence with five
           tab-separated fields, taken literally (no quoting):
             lesson  sentence  audio file (MP3)  normal (1/0)  male (1/0)
           Audio paths are absolute or relative to the manifest's folder. Blank
           lines and lines starting with '#' are ignored. Lessons must run 1, 2,
           3, ... in ascending order without gaps.
  info     Show lessons, sentences per lesson and recording time, check the lesson
           order, and compare with the counts the catalogue gives for the file's
           name; a file with other counts is an own course, shown by Lexorin
           with its own counts.
  export   Write DIR/manifest.tsv and the recordings (DIR/0001.mp3, ...) from which
           'build' makes the same rows again. DIR must be new or empty.

Options:
  --series CODE         import, speak: the series the course fills (see
                        'series')
  -o FILE               import, speak: write FILE instead of the series' file in the
                        lesson folder (Lexorin's own folder when it runs from
                        its build folder, else ~/.local/share/Lexorin)
  --timing FILE         import: the lyrics or subtitle file of a single recording
  --text FILE           import: the plain text said in a single recording,
                        found in it instead of a timing file (music, applause
                        and words not in the text are passed over)
  --lessons-from-names  import: order the lessons by the first number in the
                        recordings' file names, in digits or in Chinese
                        numerals after 第 (第三课)
  --accept-mismatch     import: write the course even when a timing file
                        does not fit its recording (lines past its end, sound
                        after the last timed sentence, or most sentences not
                        heard in their clips)
  --slow                import: mark the recordings as slow speech (慢速);
                        speak: speak slower, marked as slow speech
  --female              import: mark the recordings as a female voice;
                        speak: the female voice cmu_us_slt (the default)
  --male                speak: the male voice cmu_us_rms
  --name NAME           import, speak: the course's own name, kept in its file;
                        Lexorin shows it beside the series' place
  --force               build, import, speak: replace an existing file, once the new
                        one is complete
  --folder DIR          series: look for the files in DIR
  --sentence TEXT       score: the sentence said in the recording
  -h, --help            show this help and exit

A new file takes its name only once it is complete. build, import and speak
refuse to write while Lexorin runs, because the series in use then carries
another name.

Exit status: 0 done, 1 refused or a rule broken, 2 wrong usage.
)");

// The options that take a value, as "--series 4002" or "--series=4002".
const QStringList valueOptions = {QStringLiteral("--series"), QStringLiteral("-o"),
                                  QStringLiteral("--timing"), QStringLiteral("--text"),
                                  QStringLiteral("--folder"), QStringLiteral("--sentence"),
                                  QStringLiteral("--name")};

// Operands keep their order, with the command word first. Flags are options given without a value.
// A repeated value option keeps its last value. Only a missing value sets problem.
struct CommandLine {
    QStringList operands;
    QStringList flags;
    QHash<QString, QString> values;
    QString problem;
};

// Options may stand anywhere; "--" ends them.
CommandLine splitArguments(const QStringList& arguments) {
    CommandLine line;
    bool optionsEnded = false;
    for (qsizetype index = 0; index < arguments.size(); ++index) {
        const QString& argument = arguments[index];
        // The name before any '=': --series for --series=4002, and the whole argument when there
        // is no '='.
        const QString name = argument.section(u'=', 0, 0);
        // A lone '-' and everything after '--' are operands, so a file whose name starts with '-'
        // can follow '--'.
        if (optionsEnded || !argument.startsWith(u'-') || argument.size() == 1) {
            line.operands.append(argument);
        } else if (argument == u"--") {
            optionsEnded = true;
        } else if (valueOptions.contains(name) && argument.contains(u'=')) {
            line.values.insert(name, argument.section(u'=', 1));
        } else if (valueOptions.contains(argument)) {
            // A value option as the last argument stores nothing and leaves a problem, which run
            // reports before any other check.
            if (index + 1 == arguments.size())
                line.problem = CourseMessages::tr("option '%1' needs a value").arg(argument);
            else
                line.values.insert(argument, arguments[++index]);
        } else {
            line.flags.append(argument);
        }
    }
    return line;
}

// Prints the problem and a pointer to the help, then gives the wrong-usage exit status.
int usageError(const QString& problem) {
    printError(problem);
    printError(CourseMessages::tr("try 'lexorin-course --help'"));
    return UsageError;
}

// How a command may be called. The operand counts leave out the command word. run checks the given
// options and operand count against this before runCommand indexes the operands.
struct CommandForm {
    QString synopsis;
    QStringList options;
    int operandsAtLeast;
    int operandsAtMost;
};

// The command's usage line, options and operand counts; nothing for an unknown command.
std::optional<CommandForm> formOf(const QString& command) {
    if (command == u"build")
        return CommandForm{QStringLiteral("lexorin-course build [--force] MANIFEST.tsv OUT.lsn"),
                           {QStringLiteral("--force")},
                           2,
                           2};
    if (command == u"info")
        return CommandForm{QStringLiteral("lexorin-course info FILE.lsn"), {}, 1, 1};
    if (command == u"export")
        return CommandForm{QStringLiteral("lexorin-course export FILE.lsn DIR"), {}, 2, 2};
    // import takes one or more recordings, with int's maximum as the upper bound.
    if (command == u"import")
        return CommandForm{QStringLiteral("lexorin-course import --series CODE [OPTIONS] LESSON1.mp3 ..."),
                           {QStringLiteral("--series"), QStringLiteral("-o"), QStringLiteral("--timing"),
                            QStringLiteral("--text"), QStringLiteral("--force"), QStringLiteral("--slow"),
                            QStringLiteral("--female"), QStringLiteral("--lessons-from-names"),
                            QStringLiteral("--accept-mismatch"), QStringLiteral("--name")},
                           1,
                           std::numeric_limits<int>::max()};
    if (command == u"speak")
        return CommandForm{QStringLiteral("lexorin-course speak --series CODE [OPTIONS] TEXT.txt"),
                           {QStringLiteral("--series"), QStringLiteral("-o"), QStringLiteral("--force"),
                            QStringLiteral("--slow"), QStringLiteral("--female"), QStringLiteral("--male"),
                            QStringLiteral("--name")},
                           1,
                           1};
    if (command == u"series")
        return CommandForm{
            // series takes no operands, and its only option is the folder.
            QStringLiteral("lexorin-course series [--folder DIR]"), {QStringLiteral("--folder")}, 0, 0};
    if (command == u"score")
        return CommandForm{QStringLiteral("lexorin-course score --sentence TEXT RECORDING"),
                           {QStringLiteral("--sentence")},
                           1,
                           1};
    return std::nullopt;
}

// Every recording gets the same --timing and --text values; runCommand allows those only when
// there is a single recording.
ImportRequest importRequest(const CommandLine& line) {
    ImportRequest request;
    request.course = {line.values.value(QStringLiteral("--series")), line.values.value(QStringLiteral("-o")),
                      line.flags.contains(QStringLiteral("--force")),
                      line.flags.contains(QStringLiteral("--slow")),
                      line.flags.contains(QStringLiteral("--female"))};
    // simplified trims the name and collapses inner whitespace; without --name the name is empty.
    request.course.courseName = line.values.value(QStringLiteral("--name")).simplified();
    // mid(1) skips the command word, so each remaining operand becomes one recording.
    for (const QString& recording : line.operands.mid(1))
        request.recordings.append({recording, line.values.value(QStringLiteral("--timing")),
                                   line.values.value(QStringLiteral("--text"))});
    request.lessonsFromNames = line.flags.contains(QStringLiteral("--lessons-from-names"));
    request.acceptMismatch = line.flags.contains(QStringLiteral("--accept-mismatch"));
    return request;
}

SpeakRequest speakRequest(const CommandLine& line) {
    SpeakRequest request;
    request.course = {line.values.value(QStringLiteral("--series")), line.values.value(QStringLiteral("-o")),
                      line.flags.contains(QStringLiteral("--force")),
                      line.flags.contains(QStringLiteral("--slow")),
                      !line.flags.contains(QStringLiteral("--male"))};
    request.course.courseName = line.values.value(QStringLiteral("--name")).simplified();
    // run has already made sure exactly one operand follows the command, so value(1) is the text
    // path.
    request.textPath = line.operands.value(1);
    return request;
}

// Reached only after run has checked options and operand counts, so each operands index read below
// exists for its command.
int runCommand(const QString& command, const CommandLine& line) {
    const QStringList operands = line.operands.mid(1);
    if (command == u"build")
        return buildLessonFile(operands[0], operands[1], line.flags.contains(QStringLiteral("--force")));
    if (command == u"info")
        return showLessonFileInfo(operands[0]);
    if (command == u"export")
        return exportLessonFile(operands[0], operands[1]);
    if (command == u"import") {
        if (!line.values.contains(QStringLiteral("--series")))
            return usageError(
                CourseMessages::tr("import needs --series CODE; 'lexorin-course series' lists them"));
        // A timing or text file belongs to one recording, so with several recordings import stops
        // with Failure rather than the usage status.
        if (line.values.contains(QStringLiteral("--timing")) && operands.size() != 1) {
            printError(CourseMessages::tr("--timing names the timing file of a single recording"));
            return Failure;
        }
        if (line.values.contains(QStringLiteral("--text")) && operands.size() != 1) {
            printError(CourseMessages::tr("--text names the text of a single recording"));
            return Failure;
        }
        // A recording is timed either by its timing file or by finding the text in it; giving both
        // is wrong usage.
        if (line.values.contains(QStringLiteral("--text")) &&
            line.values.contains(QStringLiteral("--timing")))
            return usageError(CourseMessages::tr("import takes --timing or --text, not both"));
        return importRecordings(importRequest(line));
    }
    if (command == u"speak") {
        if (!line.values.contains(QStringLiteral("--series")))
            return usageError(
                CourseMessages::tr("speak needs --series CODE; 'lexorin-course series' lists them"));
        // Both voices named together is refused, even though --female alone is the default anyway.
        if (line.flags.contains(QStringLiteral("--male")) && line.flags.contains(QStringLiteral("--female")))
            return usageError(CourseMessages::tr("speak takes --female or --male, not both"));
        return speakText(speakRequest(line));
    }
    if (command == u"score") {
        if (!line.values.contains(QStringLiteral("--sentence")))
            return usageError(CourseMessages::tr("score needs --sentence TEXT"));
        return scoreRecording(line.values.value(QStringLiteral("--sentence")), operands[0]);
    }
    // formOf leaves series as the only other command. Without --folder, the lesson folder is
    // listed.
    return listSeries(line.values.value(QStringLiteral("--folder"), lessonFolder()));
}

// The checks run in a fixed order: a parsing problem, then the command, its options and its
// operand count. Only the first fault found is reported.
int run(const CommandLine& line) {
    const QString command = line.operands.value(0);
    if (!line.problem.isEmpty())
        return usageError(line.problem);
    if (command.isEmpty())
        return usageError(CourseMessages::tr("no command given"));
    const std::optional<CommandForm> form = formOf(command);
    if (!form)
        return usageError(CourseMessages::tr("unknown command '%1'").arg(command));
    // Flags and value options are checked alike against the command's list. --help and -h never
    // get here, because main answers them first.
    for (const QString& option : line.flags + line.values.keys()) {
        if (!form->options.contains(option))
            return usageError(CourseMessages::tr("unknown option '%1' for '%2'").arg(option, command));
    }
    // The command word is not counted, so 'info a.lsn' has one operand.
    const qsizetype operandCount = line.operands.size() - 1;
    if (operandCount < form->operandsAtLeast || operandCount > form->operandsAtMost)
        return usageError(CourseMessages::tr("wrong number of arguments; usage: %1").arg(form->synopsis));
    return runCommand(command, line);
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    // The language is chosen before any message, so help and usage errors come in the locale's
    // language.
    speakTheLocaleLanguage();
    // mid(1) drops the program's own path.
    const CommandLine line = splitArguments(application.arguments().mid(1));
    // Help comes before every other check, so 'lexorin-course import --help' prints help even
    // without --series.
    if (line.flags.contains(QStringLiteral("--help")) || line.flags.contains(QStringLiteral("-h"))) {
        // The usage text is only marked with QT_TRANSLATE_NOOP; it is translated here, at print
        // time, in the CourseMessages context.
        std::fputs(CourseMessages::tr(usage).toLocal8Bit().constData(), stdout);
        return Success;
    }
    return run(line);
}
