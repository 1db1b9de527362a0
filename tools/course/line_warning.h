#pragma once

#include <QString>
#include <QStringList>

// Something about a line of a course's text file that the author should look at, though the line was used.
struct LineWarning {
    int line = 0;
    QString message;
    QStringList untypeable = {}; // when the warning is about characters no keyboard types: those characters
};
