#pragma once

#include <QString>

// The order every lesson file keeps, because the program finds a lesson's records by it: lessons ascending
// and contiguous, numbered from 1 without gaps.
// What is wrong with a record of `lesson` that follows a record of `previous` (0 for the first record);
// empty when nothing is.
QString lessonOrderFault(int previous, int lesson);
