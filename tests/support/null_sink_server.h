#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// A private PulseAudio server whose only output is a null sink, so that what is played can be recorded from
// the sink's monitor. It listens on a unix socket in its own temporary folder and nowhere else, and it ends
// with this object.
class NullSinkServer {
public:
    NullSinkServer() = default;
    ~NullSinkServer();
    NullSinkServer(const NullSinkServer&) = delete;
    NullSinkServer& operator=(const NullSinkServer&) = delete;

    // Starts the server and waits until its sink plays in time; false, with the reason in error(), otherwise.
    bool start();
    void stop();

    // For PULSE_SERVER, or --server of the pulseaudio tools.
    QString address() const;
    QString monitorSource() const;
    QString error() const { return failure; }

private:
    bool sinkIsSettled();
    QString serverLog() const;

    QTemporaryDir runtime;
    QProcess server;
    QString failure;
};
