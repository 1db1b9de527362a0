#pragma once

#include <QtGlobal>
#include <span>
#include <vector>

// The model as the microphone hears it through loudspeakers. Its delay and level are found in what the
// microphone heard while the model played; in the pause after it, that echo of the model (its last words
// and the room's ring) is taken out, so that it is never heard as the learner. A learner louder than what
// is left of the model is kept.
class ModelEcho {
public:
    ModelEcho() = default;
    // model and heard at the same rate; heard starts where the model started to play, on the microphone's
    // clock, and covers the time it played.
    ModelEcho(std::span<const qint16> model, std::span<const qint16> heard, int sampleRate);

    // Whether the model was heard at all: not with headphones.
    bool found() const { return gain > 0; }
    double level() const { return gain; }
    qint64 delaySamples() const { return delay; }

    // Takes the model out of consecutive stretches heard, the first of them starting `position` samples
    // after the model started.
    void remove(std::span<qint16> samples, qint64 position);

private:
    void findDelayAndLevel(std::span<const qint16> heard);

    std::vector<float> model;
    int sampleRate = 0;
    qint64 delay = 0;
    double gain = 0;
    // Smoothed energies of what is left and of the echo expected, held while the room rings.
    double leftEnergy = 0;
    double echoEnergy = 0;
    double echoHeld = 0;
};
