#pragma once

#include <chrono>
#include <cstdio>

// Prints "first-paint-us N", N the wall clock in microseconds since the epoch, for compare_startup.sh, which
// takes the same clock just before it starts the program.
inline void printFirstPaintTime() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    std::printf("first-paint-us %lld\n",
                static_cast<long long>(std::chrono::duration_cast<std::chrono::microseconds>(now).count()));
    std::fflush(stdout);
}
