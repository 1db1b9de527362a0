/*
 * Reads a build manifest. Each line that is not blank or a comment is decoded as UTF-8, split into
 * five tab-separated fields and checked field by field. A row that passes is then checked against
 * the lesson order before it is kept. Problems and warnings carry the file's line number. A line
 * with a problem is left out, while warnings about its sentence never drop a row.
 */
#include "manifest.h"

#include "course_messages.h"
#include "course_sentence.h"
#include "lesson_order.h"

#include <QStringDecoder>
#include <algorithm>

namespace {

const int fieldCount = 5;

// Only ASCII digits count, and an empty field is not a number. A run of digits too large for int
// makes toInt give 0, which the lesson check then rejects.
bool isDigits(const QString& text) {
    return !text.isEmpty() &&
           std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// "1" or "0"; anything else is a problem.
bool readFlag(const QString& text, const QString& name, bool* flag, QString* problem) {
    if (text != u"1" && text != u"0") {
        *problem = CourseMessages::tr("%1 must be 1 or 0, not \"%2\"").arg(name, text);
        return false;
    }
    *flag = text == u"1";
    return true;
}

QString readRow(const QString& line, const QDir& manifestFolder, ManifestRow* row) {
    const QStringList fields = line.split(u'\t');
    if (fields.size() != fieldCount)
        return CourseMessages::tr(
                   "expected %1 tab-separated fields (lesson, sentence, audio, normal, male), found %2")
            .arg(fieldCount)
            .arg(fields.size());
    if (!isDigits(fields[0]) || fields[0].toInt() < 1)
        return CourseMessages::tr("the lesson must be a whole number from 1 up, not \"%1\"").arg(fields[0]);
    row->lesson = fields[0].toInt();
    row->sentence = fields[1];
    if (const QString problem = sentenceProblem(row->sentence); !problem.isEmpty())
        return problem;
    if (fields[2].isEmpty())
        return CourseMessages::tr("the audio file name is empty");
    // A relative audio path resolves from the manifest's folder, and an absolute one stays as it
    // is. Whether the file exists is not checked here.
    row->audioFile = QDir::cleanPath(manifestFolder.absoluteFilePath(fields[2]));
    QString problem;
    // The && stops at the first bad flag, so only its problem is told. When both flags are good,
    // problem stays empty.
    readFlag(fields[3], QStringLiteral("normal"), &row->normal, &problem) &&
        readFlag(fields[4], QStringLiteral("male"), &row->male, &problem);
    return problem;
}

} // namespace

Manifest parseManifest(const QByteArray& text, const QDir& manifestFolder) {
    Manifest manifest;
    int previousLesson = 0;
    const QList<QByteArray> lines = text.split('\n');
    for (qsizetype index = 0; index < lines.size(); ++index) {
        const int lineNumber = int(index) + 1;
        // A new stateless decoder for each line keeps one bad line from affecting the next, and
        // pins a decoding error to its own line.
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        QString line = decoder(lines[index]);
        if (decoder.hasError()) {
            manifest.problems.append({lineNumber, CourseMessages::tr("the line is not UTF-8 text")});
            continue;
        }
        if (line.endsWith(u'\r'))
            line.chop(1);
        // A comment needs '#' in the very first column; an indented '#' is read as a row.
        if (line.trimmed().isEmpty() || line.startsWith(u'#'))
            continue;
        ManifestRow row;
        row.line = lineNumber;
        if (const QString problem = readRow(line, manifestFolder, &row); !problem.isEmpty()) {
            manifest.problems.append({lineNumber, problem});
            continue;
        }
        // Each break of the order is told once, at the line where it happens.
        if (const QString fault = lessonOrderFault(previousLesson, row.lesson); !fault.isEmpty())
            manifest.problems.append({lineNumber, fault});
        else
            manifest.rows.append(row);
        // Warnings are told even for a row left out because of its lesson order.
        if (const QString warning = untypeableWarning(row.sentence); !warning.isEmpty())
            manifest.warnings.append({lineNumber, CourseMessages::tr("warning: %1").arg(warning)});
        if (row.sentence.size() > longestCourseSentence)
            manifest.warnings.append(
                {lineNumber,
                 CourseMessages::tr("warning: the sentence is %1 characters long; more than %2 are hard "
                                    "to practise in one go")
                     .arg(row.sentence.size())
                     .arg(longestCourseSentence)});
        // Lines with a field problem never reach this point, so they do not move previousLesson.
        // An order fault still moves it: with lessons 1, 3, 3, the first 3 is told as lesson 2
        // missing and the second 3 is kept.
        previousLesson = row.lesson;
    }
    return manifest;
}
