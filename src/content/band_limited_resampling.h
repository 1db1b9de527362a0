#pragma once

#include <QtGlobal>
#include <span>
#include <vector>

// A whole mono recording at another rate, through a windowed-sinc low-pass: nothing above the lower rate's
// limit folds back into speech, nothing is smeared over the band below it, so that the same speech sounds
// the same to the recogniser whatever rate it was recorded at. For recordings read at once; a live input
// goes through MonoResampler a block at a time.
std::vector<qint16> bandLimitedResampling(std::span<const qint16> mono, int fromRate, int toRate);
