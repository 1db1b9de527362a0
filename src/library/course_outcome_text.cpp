/*
 * Turns a course outcome into the learner-facing text: a line on how the import ended and, for
 * made or failed courses, a tally of the listening verdicts, each kept note on its own line, and a
 * count of the notes not kept. A cancelled import yields its ending line only.
 */
#include "course_outcome_text.h"

#include <QFileInfo>
#include <QStringList>
#include <algorithm>

namespace {

QString secondsText(double seconds) {
    return QString::number(seconds, 'f', 2);
}

// "1:02:03" or "2:03".
QString durationText(qint64 milliseconds) {
    // Rounds to the nearest second before splitting, so 3,723,400 ms becomes 3723 s and "1:02:03",
    // while 123,499 ms becomes 123 s and "2:03". Below an hour the minutes are not padded.
    const qint64 seconds = (milliseconds + 500) / 1000;
    if (seconds < 3600)
        return QStringLiteral("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QChar(u'0'));
    return QStringLiteral("%1:%2:%3")
        .arg(seconds / 3600)
        .arg(seconds / 60 % 60, 2, 10, QChar(u'0'))
        .arg(seconds % 60, 2, 10, QChar(u'0'));
}

// Made names the series alone, or the learner's course name placed in the series' slot. Failed
// leaves the switch and is built after it.
QString endText(const CourseOutcome& outcome, const QString& seriesName, const QString& courseName) {
    switch (outcome.end) {
    case CourseOutcome::End::Made:
        return QStringLiteral(
                   "导入完成：%1共 %2 课，%3 句，录音共 %4。\n已在课文选择中选中它，点“确定”就可以练习。")
            .arg(courseName.isEmpty() ? QStringLiteral("“%1”").arg(seriesName)
                                      : QStringLiteral("“%1”放在“%2”的位置，").arg(courseName, seriesName))
            .arg(outcome.lessons)
            .arg(outcome.sentences)
            .arg(durationText(outcome.recordingMs));
    case CourseOutcome::End::Cancelled:
        return QStringLiteral("已取消导入，课文文件夹里没有任何改变。");
    case CourseOutcome::End::Failed:
        break;
    }
    QString text = QStringLiteral("没有导入，课文文件夹里没有任何改变。");
    // The hint to tick the accept-mismatch box is added only when the failure came from times that
    // do not fit. The problem text is always appended after it.
    if (outcome.timesDoNotFit)
        text += QStringLiteral(
            "\n时间文件与录音对不上（下面说明哪里不对）。确认没错的话，勾选“时间与录音对不上时也导入”再试。");
    return text + QStringLiteral("\n原因：\n") + outcome.problem;
}

} // namespace

QString courseNoteText(const CourseNote& note) {
    // Only the file's name is shown, not its folder, followed by the line number.
    const QString place = QStringLiteral("%1 第 %2 行：").arg(QFileInfo(note.file).fileName()).arg(note.line);
    switch (note.kind) {
    case CourseNote::Kind::TooShort:
        return place + QStringLiteral("句子只有 %1 秒，太短，可能时间标记有误：%2")
                           .arg(secondsText(note.seconds), note.sentence);
    case CourseNote::Kind::TooLong:
        return place + QStringLiteral("句子长达 %1 秒，太长，可能时间标记有误：%2")
                           .arg(secondsText(note.seconds), note.sentence);
    case CourseNote::Kind::LeftOut:
        return place + QStringLiteral("没有收入课程（%1）").arg(note.detail);
    case CourseNote::Kind::Untypeable:
        return place + QStringLiteral("键盘打不出 %1，这一句无法完整打出").arg(note.detail);
    case CourseNote::Kind::Check:
        break;
    }
    // Check notes end here and show their detail in brackets.
    return place + QStringLiteral("请看一下（%1）").arg(note.detail);
}

QString courseOutcomeText(const CourseOutcome& outcome, const QString& seriesName,
                          const QString& courseName) {
    QStringList lines{endText(outcome, seriesName, courseName)};
    // A stopped course is gone: what its lines were worth matters no more.
    if (outcome.end == CourseOutcome::End::Cancelled)
        return lines.front();
    if (!outcome.checks.isEmpty()) {
        // Counts the checks that carry one verdict. The three counts add up to the total shown
        // first, since every check holds one of the three verdicts.
        const auto counted = [&outcome](SentenceCheck::Verdict verdict) {
            return std::count_if(outcome.checks.begin(), outcome.checks.end(),
                                 [verdict](const SentenceCheck& check) { return check.verdict == verdict; });
        };
        lines << QStringLiteral("逐句听过录音：%1 句中确认 %2 句，存疑 %3 句，没听到 %4 句。")
                     .arg(outcome.checks.size())
                     .arg(counted(SentenceCheck::Verdict::Confirmed))
                     .arg(counted(SentenceCheck::Verdict::Doubtful))
                     .arg(counted(SentenceCheck::Verdict::NotFound));
    }
    // A blank line and a heading come before the notes only when at least one note was kept.
    if (!outcome.notes.isEmpty())
        lines << QString() << QStringLiteral("需要留意的地方：");
    for (const CourseNote& note : outcome.notes)
        lines << courseNoteText(note);
    // Notes that were not kept are reported only as a number, never listed.
    if (outcome.notesNotKept > 0)
        lines << QStringLiteral("……另有 %1 处类似的地方。").arg(outcome.notesNotKept);
    return lines.join(u'\n');
}
