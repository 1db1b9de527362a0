#pragma once

#include "settings/number_text.h"

#include <QString>

// A lesson's practice count as the settings hold it: shown as stored, counted on as a number.
class PracticeCount {
public:
    // The count stored for the lesson just found; empty when none is stored.
    void load(const QString& storedText) { stored = storedText; }
    void clear() { stored.clear(); }
    const QString& text() const { return stored; }
    // As a label shows it: nothing for a text too long to be a number.
    QString shownText() const { return shownNumberText(stored); }
    // What to store after `more` practices, in the sign-blank form the settings hold counts in.
    QString after(double more) const { return signBlankNumberText(numberFromText(stored) + more); }

private:
    QString stored;
};
