#pragma once

#include "listening_check.h"

// Looks again, with the recogniser, for each sentence of a text that listening did not confirm where the
// alignment put it: over the whole stretch between the sentences before and after it (the nearest
// confirmed ones, at most a minute), where the recogniser hears it best. A sentence heard better there is
// moved, with its check. Nothing changes when the recording cannot be read; false when cancelled.
bool searchUnheard(const QString& audioPath, QList<TimedSentence>& sentences, QList<SentenceCheck>& checks,
                   ClipListening& listening);
