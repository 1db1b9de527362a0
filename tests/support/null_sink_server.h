#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <optional>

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

    // A microphone that hears what the sink plays: a source "mic" on the sink's monitor, made the only input
    // (a monitor itself is no input to Qt, and Qt takes the first input listed as its default). The silence
    // that keeps the sink flowing then comes from a stream of zeros. False when the server refuses it.
    bool addMicrophone();
    // Unplugs that microphone.
    bool removeMicrophone();
    // Starts the server with that microphone and makes it this process's sound server (PULSE_SERVER).
    bool startAsTheMicrophone();
    // Plays a sound file into the sink, as a learner speaking into the microphone; the player is started,
    // not waited for.
    void playIntoMicrophone(QProcess& player, const QString& path) const;

    // For PULSE_SERVER, or --server of the pulseaudio tools.
    QString address() const;
    QString monitorSource() const;
    QString error() const { return failure; }

private:
    bool sinkIsSettled();
    // Runs pactl against this server; its output, or nothing when it fails.
    std::optional<QString> pactl(const QStringList& arguments);
    QString serverLog() const;

    QTemporaryDir runtime;
    QProcess server;
    QProcess zeros;
    QString failure;
    QString microphoneModule;
};
