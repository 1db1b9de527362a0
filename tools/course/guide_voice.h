#pragma once

#include "speech_voice.h"

struct cst_voice_struct;

// Flite's diphone voice cmu_us_kal16: plain, but it says an hour of text in a few seconds of processor
// time (the course voices take a minute), which makes it the guide a recording is compared with to find
// where its text is said. Use one on one thread only.
class GuideVoice {
public:
    GuideVoice();
    ~GuideVoice();
    GuideVoice(const GuideVoice&) = delete;
    GuideVoice& operator=(const GuideVoice&) = delete;

    bool isLoaded() const { return voice != nullptr; }

    // The sentence spoken, without the quiet before and after its words; no samples when Flite fails.
    Speech speak(const QString& sentence) const;

private:
    cst_voice_struct* voice;
};
