// lexorin-key-sound: writes the typing screen's keystroke sound ("Type.wav") as a 16-bit mono WAV file.
#include "key_click.h"

#include <iostream>
#include <sndfile.h>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: lexorin-key-sound OUT.wav\n";
        return 2;
    }
    SF_INFO format{};
    format.samplerate = KeyClick::sampleRate;
    format.channels = 1;
    format.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* file = sf_open(argv[1], SFM_WRITE, &format);
    if (file == nullptr) {
        // When sf_open fails there is no handle, so sf_strerror is given a null one, and
        // libsndfile then reports the error of that failed open.
        std::cerr << argv[1] << ": " << sf_strerror(nullptr) << '\n';
        return 1;
    }
    const auto samples = KeyClick::synthesise();
    const auto written = sf_write_short(file, samples.data(), sf_count_t(samples.size()));
    // The file is closed before the count is checked, so it is also closed after a short write.
    // Closing can fail while it flushes, so its result counts too.
    const bool closed = sf_close(file) == 0;
    if (written != sf_count_t(samples.size()) || !closed) {
        std::cerr << argv[1] << ": could not write the sound\n";
        return 1;
    }
    return 0;
}
