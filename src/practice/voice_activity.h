#pragma once

#include <QtGlobal>
#include <span>

// Tells, from the microphone's samples as they come, when the learner speaks and when they stop: speech is
// a stretch of 20 ms frames well above the quietest the room has been, and it has stopped after a fifth of a
// second below that. It also tells when the sound is too loud (clipped) or the room too noisy to judge.
class VoiceActivity {
public:
    static constexpr int frameSamples = 320;
    // Long enough to pass the gaps between words, short enough that the verdict follows the learner.
    static constexpr int stopFrames = 10;

    // Starts afresh at a pause's start; the room's quiet is remembered from one pause to the next.
    void restart();
    // Takes the next samples; true when the learner just stopped speaking.
    bool feed(std::span<const qint16> samples);

    bool isSpeaking() const { return speaking; }
    // Whether anything was said since the start.
    bool heardSpeech() const { return spoke; }
    // Samples at full scale in what was said: the learner is too close or the input too loud.
    bool clipped() const { return clippedFrames >= 3; }
    // The room alone is so loud that speech hardly stands out of it.
    bool noisy() const { return quietestRms > noisyRms; }

private:
    void frameEnded();

    static constexpr double noisyRms = 2000;

    qint64 frameEnergy = 0;
    int frameFill = 0;
    int framePeak = 0;
    double quietestRms = 0;
    bool quietKnown = false;
    bool speaking = false;
    bool spoke = false;
    bool stoppedNow = false;
    int voicedRun = 0;
    int silentRun = 0;
    int clippedFrames = 0;
};
