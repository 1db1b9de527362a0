#pragma once

#include <QByteArray>
#include <QList>
#include <QStringList>
#include <span>

// A sine tone as a 16-bit PCM WAV file, written here byte by byte so that reading it back tests the reader.
QByteArray toneWav(double seconds, int sampleRate, int channels, double amplitude = 0.5,
                   double frequency = 440);

// A stretch of a recording: a sine tone, or silence when the frequency is 0.
struct Stretch {
    int milliseconds;
    double frequency;
};

// A mono 16-bit WAV file of the stretches one after the other, tones at about half the full scale.
QByteArray recordingWav(const QList<Stretch>& stretches, int sampleRate);

// The path of the lame encoder, or empty when it is not installed.
QString lamePath();

// The WAV data encoded to MP3 by lame with the given extra options; empty when lame is missing or fails.
QByteArray encodeMp3(const QByteArray& wav, const QStringList& lameOptions = {});

// Writes bytes to a file, replacing it; false when that fails.
bool writeFile(const QString& path, const QByteArray& bytes);
