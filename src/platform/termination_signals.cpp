/*
 * Turns the three ending signals into a Qt signal through a socket pair. The constructor makes a
 * nonblocking socket pair, watches its read end with a notifier and installs a handler that writes
 * the signal number into the write end, saving each signal's former action. The read slot empties
 * the socket and emits one terminationRequested for each byte. The destructor puts the former
 * actions back before it deletes the notifier and closes both sockets, so no handler can write
 * into a closed descriptor.
 */
#include "termination_signals.h"

#include <QSocketNotifier>
#include <array>
#include <cerrno>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Index i here matches index i in formerActions, which the constructor fills and the destructor
// reads back.
constexpr std::array handledSignals{SIGTERM, SIGHUP, SIGINT};
// [0] is written by the handler, [1] read by the notifier.
std::array<int, 2> signalSockets{-1, -1};
std::array<struct sigaction, handledSignals.size()> formerActions{};

// Runs as the signal handler, so it makes one write call and nothing more, and puts errno back for
// the code the signal interrupted.
void writeSignalNumber(int signalNumber) {
    const int savedErrno = errno;
    // SIGTERM, SIGHUP and SIGINT are small numbers, so one byte carries each of them.
    const char byte = char(signalNumber);
    // A full socket means an ending is already on its way: the byte is not needed.
    [[maybe_unused]] const ssize_t written = ::write(signalSockets[0], &byte, 1);
    errno = savedErrno;
}

} // namespace

TerminationSignals::TerminationSignals(QObject* parent) : QObject(parent) {
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, signalSockets.data()) != 0) {
        qWarning("Lexorin: no socket pair for ending signals (%s); they end the program at once",
                 strerror(errno));
        // The notifier stays null, so no handler is installed and the destructor has nothing to
        // undo.
        return;
    }
    notifier = new QSocketNotifier(signalSockets[1], QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, &TerminationSignals::readSignal);
    struct sigaction action {};
    action.sa_handler = writeSignalNumber;
    sigemptyset(&action.sa_mask);
    // System calls that the signal interrupts are restarted instead of failing with EINTR.
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < handledSignals.size(); ++i)
        ::sigaction(handledSignals[i], &action, &formerActions[i]);
}

TerminationSignals::~TerminationSignals() {
    if (!notifier)
        return;
    for (std::size_t i = 0; i < handledSignals.size(); ++i)
        ::sigaction(handledSignals[i], &formerActions[i], nullptr);
    // Deleted before the socket it watches is closed.
    delete notifier;
    for (int& socket : signalSockets) {
        ::close(socket);
        socket = -1;
    }
}

void TerminationSignals::readSignal() {
    char byte = 0;
    // Several signals can arrive before the event loop runs, and each byte becomes one emission;
    // the nonblocking read returns -1 once the socket is empty, which ends the loop.
    while (::read(signalSockets[1], &byte, 1) == 1)
        Q_EMIT terminationRequested(int(byte));
}
