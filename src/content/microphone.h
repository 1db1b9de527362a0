#pragma once

#include <QObject>
#include <vector>

// The default microphone, heard as mono 16-bit samples at 16 kHz (the speech scorer's rate). Opened once and
// kept open while it may be needed, since the sound system may take a second or two to deliver its first
// samples; the caller takes the samples of the stretch it wants and drops the rest.
class Microphone : public QObject {
    Q_OBJECT
public:
    static constexpr int sampleRate = 16000;
    // What is kept when nothing is taken: the last minute.
    static constexpr qsizetype keptSamples = 60 * sampleRate;

    // Opens the microphone; false when there is none, no sound server answers or access is refused.
    virtual bool start() = 0;
    // Closes it; the samples not taken are dropped.
    virtual void stop() = 0;
    virtual bool isRecording() const = 0;
    // The samples heard since the last call or the start, oldest first (the last minute at most).
    virtual std::vector<qint16> takeSamples() = 0;

    // The stream's own clock, in samples since the start. The sound system delivers what the microphone
    // hears late, by a few hundredths of a second to two seconds on a busy machine: `deliveredPosition` is
    // where the last sample delivered lies, `presentPosition` where the sound reaching the microphone now
    // will lie once delivered.
    virtual qint64 deliveredPosition() const = 0;
    virtual qint64 presentPosition() const = 0;

Q_SIGNALS:
    // How loud the latest samples were, 0 (silence) to 1 (full scale), for a meter.
    void levelChanged(double level);
    // The recording ended by itself: the microphone went away or the sound server stopped.
    void ended();
};

// Stands in where no microphone can be had: it never records.
class NoMicrophone : public Microphone {
    Q_OBJECT
public:
    bool start() override { return false; }
    void stop() override {}
    bool isRecording() const override { return false; }
    std::vector<qint16> takeSamples() override { return {}; }
    qint64 deliveredPosition() const override { return 0; }
    qint64 presentPosition() const override { return 0; }
};
