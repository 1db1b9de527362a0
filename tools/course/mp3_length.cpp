/*
 * Measures an MP3 that lies in memory by handing mpg123 a read and a seek callback over a
 * MemoryFile, so no file on disk is involved. mp3Milliseconds opens a handle on that memory file,
 * scans the whole stream, takes the sample rate from the format and turns the total sample count
 * into rounded milliseconds. The handle is declared after the MemoryFile, so it is deleted before
 * the file it reads from goes away.
 */
#include "mp3_length.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <mpg123.h>

namespace {

// mpg123 reads through these two calls, so a recording is measured where it lies in memory.
struct MemoryFile {
    const QByteArray& bytes;
    off_t position = 0;
};

mpg123_ssize_t readMemory(void* handle, void* buffer, size_t size) {
    auto* file = static_cast<MemoryFile*>(handle);
    // Copies no more than the bytes left after the position, so a read at the end answers 0.
    const size_t count = std::min<size_t>(size, size_t(file->bytes.size() - file->position));
    std::memcpy(buffer, file->bytes.constData() + file->position, count);
    file->position += off_t(count);
    return mpg123_ssize_t(count);
}

off_t seekMemory(void* handle, off_t offset, int whence) {
    auto* file = static_cast<MemoryFile*>(handle);
    const off_t base = whence == SEEK_CUR   ? file->position
                       : whence == SEEK_END ? off_t(file->bytes.size())
                                            : 0;
    // A seek before the start or past the end is refused with -1 and leaves the position as it
    // was; on 100 bytes, SEEK_END with -10 lands at 90.
    if (base + offset < 0 || base + offset > file->bytes.size())
        return -1;
    file->position = base + offset;
    return file->position;
}

struct HandleDeleter {
    void operator()(mpg123_handle* handle) const { mpg123_delete(handle); }
};

} // namespace

std::optional<qint64> mp3Milliseconds(const QByteArray& bytes) {
    MemoryFile file{bytes};
    const std::unique_ptr<mpg123_handle, HandleDeleter> handle(mpg123_new(nullptr, nullptr));
    long rate = 0;
    int channels = 0;
    int encoding = 0;
    // Scanning the whole stream gives the exact length; the first frame alone only estimates it.
    if (!handle || mpg123_param(handle.get(), MPG123_ADD_FLAGS, MPG123_QUIET, 0) != MPG123_OK ||
        mpg123_replace_reader_handle(handle.get(), readMemory, seekMemory, nullptr) != MPG123_OK ||
        mpg123_open_handle(handle.get(), &file) != MPG123_OK || mpg123_scan(handle.get()) != MPG123_OK ||
        mpg123_getformat(handle.get(), &rate, &channels, &encoding) != MPG123_OK || rate <= 0)
        return std::nullopt;
    const qint64 samples = mpg123_length(handle.get());
    if (samples <= 0)
        return std::nullopt;
    // Rounds to the nearest millisecond: 66173 samples at 44100 Hz give (66173000 + 22050) / 44100
    // = 1501, where plain division would give 1500.
    return (samples * 1000 + rate / 2) / rate;
}
