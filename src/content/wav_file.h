#pragma once

#include <QByteArray>
#include <span>

// A whole WAV file of mono 16-bit samples at the given rate.
QByteArray monoWav(std::span<const qint16> samples, int sampleRate);
