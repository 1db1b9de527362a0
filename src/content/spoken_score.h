#pragma once

#include <QString>
#include <optional>
#include <vector>

// One word of a sentence as written, and whether the recogniser heard it said.
struct WordHeard {
    QString word;
    bool heard = false;
    // When the word was heard as a likely learner's mispronunciation: the rule in IPA, e.g. "θ→s"; empty
    // otherwise.
    QString nearMiss;
};

// What the recogniser caught of one spoken sentence. It tells which words came through, not how well they
// were pronounced.
struct SpokenScore {
    QString sentence;
    // The share of the words heard, 0 to 100; nothing when not one word was caught (silence, noise, speech
    // that holds none of the sentence's words).
    std::optional<int> percent;
    std::vector<WordHeard> words;
    // Where in the samples given this repetition was said (milliseconds from their start); both 0 when
    // unknown.
    int startMs = 0;
    int endMs = 0;
};
