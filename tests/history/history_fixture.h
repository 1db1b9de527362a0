#pragma once

#include "history/practice_record.h"

#include <QTimeZone>

// A typing or dictation run with every kind of detail, told apart by its number.
inline PracticeRecord sampleRun(int number, PracticeKind screen = PracticeKind::Typing) {
    PracticeRecord run;
    run.screen = screen;
    run.seriesCode = QStringLiteral("4002");
    run.lesson = number;
    run.started = QDateTime(QDate(2026, 3, 1), QTime(8, 0), QTimeZone::utc()).addSecs(3600 * number);
    run.ended = run.started.addSecs(600);
    run.sentencesDone = 10 + number;
    run.finished = number % 2 == 0;
    run.speedSamples = {100 + number, 120 + number, 110 + number};
    run.finalSpeed = 110 + number;
    run.bestSpeed = 120 + number;
    run.correctKeys = 300 + number;
    run.wrongKeys = number;
    run.score = 80 + number % 20;
    run.replays = number % 4;
    for (char key = 'a'; key <= 'z'; ++key)
        run.keyCounts << KeyCount{QString(QChar(key)), QString(QChar(key)), 10 + number}
                      << KeyCount{QString(QChar(key)), QStringLiteral("x"), number % 3};
    run.wordMisses = {{QStringLiteral("don't"), QStringLiteral("I don't know, 你好.")},
                      {QStringLiteral("dog"), QStringLiteral("The \"dog\", ran.")}};
    return run;
}
