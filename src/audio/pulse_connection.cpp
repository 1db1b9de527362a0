/*
 * Wraps a threaded main loop and its context: open connects, starts the loop's thread and waits
 * under the lock until the context is ready or has failed. Callers hold Lock around any use of the
 * context, and waitUntil sleeps until a callback calls wake or a deadline timer fires. The
 * destructor stops the thread before it releases the context.
 */
#include "audio/pulse_connection.h"

#include <pulse/rtclock.h>

namespace {

void wakeLoop(pa_threaded_mainloop* loop) {
    pa_threaded_mainloop_signal(loop, 0);
}

bool contextSettled(pa_context* context) {
    const pa_context_state_t state = pa_context_get_state(context);
    // Settled means ready or failed, so a wait on this ends on either outcome, and open then tells
    // the two apart.
    return state == PA_CONTEXT_READY || !PA_CONTEXT_IS_GOOD(state);
}

} // namespace

PulseConnection::PulseConnection()
    : loop(pa_threaded_mainloop_new()),
      pulseContext(pa_context_new(pa_threaded_mainloop_get_api(loop), "Lexorin")) {}

std::unique_ptr<PulseConnection> PulseConnection::open() {
    std::unique_ptr<PulseConnection> connection(new PulseConnection);
    pa_context* context = connection->pulseContext;
    if (!context)
        return nullptr;
    pa_context_set_state_callback(
        context, [](pa_context*, void* loop) { wakeLoop(static_cast<pa_threaded_mainloop*>(loop)); },
        connection->loop);
    if (pa_context_connect(context, nullptr, PA_CONTEXT_NOFLAGS, nullptr) < 0 ||
        pa_threaded_mainloop_start(connection->loop) < 0)
        return nullptr;
    Lock lock(*connection);
    if (!connection->waitUntil([context] { return contextSettled(context); }) ||
        pa_context_get_state(context) != PA_CONTEXT_READY)
        return nullptr;
    return connection;
}

PulseConnection::~PulseConnection() {
    pa_threaded_mainloop_stop(loop);
    if (pulseContext) {
        // The state callback is cleared first, since its data is the loop that is about to be
        // freed.
        pa_context_set_state_callback(pulseContext, nullptr, nullptr);
        pa_context_disconnect(pulseContext);
        pa_context_unref(pulseContext);
    }
    pa_threaded_mainloop_free(loop);
}

bool PulseConnection::isAlive() {
    Lock lock(*this);
    return PA_CONTEXT_IS_GOOD(pa_context_get_state(pulseContext));
}

PulseConnection::Lock::Lock(PulseConnection& connection) : loop(connection.loop) {
    pa_threaded_mainloop_lock(loop);
}

PulseConnection::Lock::~Lock() {
    pa_threaded_mainloop_unlock(loop);
}

// A server that stopped answering (stopped, or stuck on a busy machine) must not hold the caller forever:
// a timer on the connection's own loop wakes the wait at the deadline.
bool PulseConnection::waitUntil(const std::function<bool()>& done) {
    bool expired = false;
    struct Deadline {
        pa_threaded_mainloop* loop;
        bool* expired;
    } deadline{loop, &expired};
    pa_time_event* timer = pa_context_rttime_new(
        pulseContext, pa_rtclock_now() + pa_usec_t(answerTimeoutMs) * PA_USEC_PER_MSEC,
        [](pa_mainloop_api*, pa_time_event*, const timeval*, void* data) {
            auto* reached = static_cast<Deadline*>(data);
            *reached->expired = true;
            wakeLoop(reached->loop);
        },
        &deadline);
    // Checked again after every wake, because a signal may come from any callback; the deadline
    // flag ends the wait even if done never holds.
    while (!done() && !expired)
        pa_threaded_mainloop_wait(loop);
    if (timer)
        pa_threaded_mainloop_get_api(loop)->time_free(timer);
    // Read once more, so a condition met just as the deadline fired still counts as met.
    return done();
}

void PulseConnection::wake() {
    wakeLoop(loop);
}
