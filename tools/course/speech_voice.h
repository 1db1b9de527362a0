#pragma once

#include <QString>
#include <QtGlobal>
#include <vector>

struct cst_voice_struct;

// A sentence as the synthesiser spoke it: mono samples at their rate.
struct Speech {
    std::vector<qint16> samples;
    int sampleRate = 0;
};

// One of Flite's voices, loaded from its library: cmu_us_slt (female) or cmu_us_rms (male, American),
// spoken at its usual rate or, when slow, stretched to a learner's pace.
class SpeechVoice {
public:
    SpeechVoice(bool female, bool slow);
    ~SpeechVoice();
    SpeechVoice(const SpeechVoice&) = delete;
    SpeechVoice& operator=(const SpeechVoice&) = delete;

    bool isLoaded() const { return voice != nullptr; }
    const char* name() const;

    // The sentence spoken; no samples when Flite fails.
    Speech speak(const QString& sentence) const;

private:
    bool female;
    cst_voice_struct* voice;
};
