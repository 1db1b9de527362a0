#pragma once

#include <cstdint>
#include <vector>

// The typing screen's keystroke sound: a short, dry click we synthesise, so the same samples come out of
// every build.
namespace KeyClick {

constexpr int sampleRate = 44100;

// 16-bit mono samples at sampleRate.
std::vector<std::int16_t> synthesise();

} // namespace KeyClick
