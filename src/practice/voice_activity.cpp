#include "voice_activity.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// Below this a frame is silence however quiet the room (about −50 dB of full scale).
constexpr double silenceRms = 100;
// Speech stands at least this far (about 12 dB) above the room's quiet.
constexpr double speechOverQuiet = 4;
// Two frames in a row make a start: a click is no speech.
constexpr int startFrames = 2;
constexpr int fullScale = 32000;

} // namespace

void VoiceActivity::restart() {
    frameEnergy = 0;
    frameFill = 0;
    framePeak = 0;
    speaking = false;
    spoke = false;
    voicedRun = 0;
    silentRun = 0;
    clippedFrames = 0;
}

bool VoiceActivity::feed(std::span<const qint16> samples) {
    stoppedNow = false;
    for (const qint16 sample : samples) {
        frameEnergy += qint64(sample) * sample;
        framePeak = std::max(framePeak, std::abs(int(sample)));
        if (++frameFill == frameSamples)
            frameEnded();
    }
    return stoppedNow;
}

void VoiceActivity::frameEnded() {
    const double rms = std::sqrt(double(frameEnergy) / frameSamples);
    const bool full = framePeak >= fullScale;
    frameEnergy = 0;
    frameFill = 0;
    framePeak = 0;
    // The room's quiet follows the quietest frames, rising slowly when the room gets louder.
    quietestRms = quietKnown ? std::min(rms, quietestRms * 1.002) : rms;
    quietKnown = true;
    const bool voiced = rms > std::max(silenceRms, quietestRms * speechOverQuiet);
    if (voiced) {
        silentRun = 0;
        if (++voicedRun >= startFrames && !speaking) {
            speaking = true;
            spoke = true;
        }
        if (full)
            ++clippedFrames;
        return;
    }
    voicedRun = 0;
    if (speaking && ++silentRun >= stopFrames) {
        speaking = false;
        stoppedNow = true;
    }
}
