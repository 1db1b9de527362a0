#pragma once

#include <functional>
#include <memory>
#include <pulse/pulseaudio.h>

// One connection to the sound server, with a thread of its own that runs its events. Each player and the
// microphone hold their own and make a new one when it is lost: a sound server that restarts is found
// again at the next sound, where a connection shared for the whole process would stay dead.
class PulseConnection {
public:
    // How long the server may take to answer a request before it counts as absent.
    static constexpr int answerTimeoutMs = 2000;

    // Null when no sound server answers.
    static std::unique_ptr<PulseConnection> open();
    ~PulseConnection();
    PulseConnection(const PulseConnection&) = delete;
    PulseConnection& operator=(const PulseConnection&) = delete;

    // False once the server went away.
    bool isAlive();

    // Held while using the context or a stream of it from outside the connection's thread; the callbacks
    // run with it held.
    class Lock {
    public:
        explicit Lock(PulseConnection& connection);
        ~Lock();
        Lock(const Lock&) = delete;
        Lock& operator=(const Lock&) = delete;

    private:
        pa_threaded_mainloop* loop;
    };

    pa_context* context() const { return pulseContext; }
    // With the lock held: waits until `done` holds or the answer timeout passes; whether it holds.
    bool waitUntil(const std::function<bool()>& done);
    // Wakes waitUntil; for callbacks of streams and operations, which run with the lock held.
    void wake();

private:
    PulseConnection();

    pa_threaded_mainloop* loop = nullptr;
    pa_context* pulseContext = nullptr;
};
