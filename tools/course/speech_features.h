#pragma once

#include <QtGlobal>
#include <span>
#include <vector>

// Cepstral features of sound, one frame every featureStepMs: what two voices saying the same words have
// in common, whatever the voice, the loudness or the recording's rate.
constexpr qint64 featureStepMs = 10;
constexpr int cepstraPerFrame = 12;
// Each frame holds its cepstra and how fast each changes: the changes tell sounds apart across voices.
constexpr int valuesPerFrame = 2 * cepstraPerFrame;

struct SpeechFeatures {
    std::vector<float> values; // valuesPerFrame per frame
    std::vector<float> energy; // the frame's loudness, in log units
    qsizetype frameCount() const { return qsizetype(energy.size()); }
    const float* frame(qsizetype index) const { return values.data() + index * valuesPerFrame; }
    float* frame(qsizetype index) { return values.data() + index * valuesPerFrame; }
};

// Turns sound at any rate into features as it comes, in pieces of any size; a piece's features are ready as
// soon as it is added. Rates above 16 kHz are first lowered by a whole factor: the words lie below 4 kHz.
class FeatureStream {
public:
    explicit FeatureStream(int sampleRate);

    void add(std::span<const qint16> samples, SpeechFeatures& features);

private:
    void addFrame(std::span<const float> samples, SpeechFeatures& features) const;

    int factor; // the decimation that brings the rate below 16 kHz
    int rate;   // the rate after it
    std::vector<float> lowPass;
    std::vector<float> history; // input samples the low-pass filter still reads
    std::vector<float> pending; // lowered samples of frames still to come
    int windowLength;
    int stepLength;
    int fftSize;
    std::vector<float> window;
    std::vector<std::vector<std::pair<int, float>>> melWeights; // per band: bin and weight
    std::vector<float> dct;                                     // cepstraPerFrame x bands
};

// Each cepstrum made zero-mean and unit-variance over the louder half of the frames, where the speech is
// (silence and the recording's colour then matter no more), and the changes filled in.
void normaliseFeatures(SpeechFeatures& features);
