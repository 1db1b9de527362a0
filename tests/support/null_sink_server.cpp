/*
 * Runs a private PulseAudio server for tests, keeping all its state in a temporary folder and
 * serving on a unix socket at address(). start launches it and polls with pactl until the socket
 * exists and the null sink has caught up with the clock. startAsTheMicrophone then adds a "mic"
 * source over the sink's monitor and points this process's PULSE_SERVER at the server, so sound
 * sent with playIntoMicrophone reaches any recorder. stop ends the zero feed and then the server;
 * the destructor calls it.
 */
#include "support/null_sink_server.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStandardPaths>

namespace {
const QString sinkName = "lexorin_test";
} // namespace

NullSinkServer::~NullSinkServer() {
    stop();
}

QString NullSinkServer::address() const {
    // The same socket path is given to module-native-protocol-unix at start.
    return "unix:" + runtime.filePath("native");
}

QString NullSinkServer::monitorSource() const {
    // PulseAudio names a sink's monitor source after the sink, with ".monitor" added.
    return sinkName + ".monitor";
}

bool NullSinkServer::start() {
    const QString pulseaudio = QStandardPaths::findExecutable("pulseaudio");
    // pactl is needed as well, because readiness is checked and the microphone is set up through
    // it.
    if (pulseaudio.isEmpty() || QStandardPaths::findExecutable("pactl").isEmpty()) {
        failure = "pulseaudio or pactl is not installed (scripts/install-deps.sh installs them)";
        return false;
    }
    if (!runtime.isValid()) {
        failure = "no temporary folder for the server";
        return false;
    }
    // Everything the server reads or writes stays in the temporary folder: no user configuration, cookie,
    // session bus or login session. Running as root is allowed with a warning.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("HOME", runtime.path());
    environment.insert("XDG_RUNTIME_DIR", runtime.path());
    environment.insert("XDG_CONFIG_HOME", runtime.filePath("config"));
    environment.insert("PULSE_RUNTIME_PATH", runtime.filePath("pulse"));
    environment.insert("PULSE_STATE_PATH", runtime.filePath("state"));
    environment.remove("DBUS_SESSION_BUS_ADDRESS");
    environment.remove("DISPLAY");
    // startAsTheMicrophone sets PULSE_SERVER in this process, so a later start would otherwise
    // pass it on to the new server.
    environment.remove("PULSE_SERVER");
    server.setProcessEnvironment(environment);
    // Into a file, not a pipe that a busy test might not drain.
    server.setProcessChannelMode(QProcess::MergedChannels);
    server.setStandardOutputFile(runtime.filePath("server.log"));
    // The server runs in the foreground so that QProcess owns it, and it never exits when idle.
    // "-n" skips the default script, so only the listed modules load. auth-anonymous lets pactl
    // and paplay connect without a cookie.
    server.start(
        pulseaudio,
        {"--daemonize=no", "--exit-idle-time=-1", "--use-pid-file=no", "--disable-shm=yes",
         "--high-priority=no", "--realtime=no", "--log-target=stderr", "-n",
         "--load=module-null-sink sink_name=" + sinkName + " rate=44100 channels=2",
         // Silence flows into the sink all the time, as into a sound card: a null sink that idles pre-renders
         // up to two seconds once a recorder wakes it, and new sound then waits behind that.
         "--load=module-null-source source_name=silence rate=44100 channels=2",
         "--load=module-loopback source=silence sink=" + sinkName + " latency_msec=20",
         "--load=module-native-protocol-unix auth-anonymous=1 socket=" + runtime.filePath("native")});
    if (!server.waitForStarted(5000)) {
        failure = "pulseaudio did not start: " + server.errorString();
        return false;
    }
    const QDeadlineTimer deadline(10000);
    // Each pass spends up to 50 ms waiting for the server to end, which also paces the polling.
    while (!deadline.hasExpired()) {
        if (QFile::exists(runtime.filePath("native")) && sinkIsSettled())
            return true;
        if (server.waitForFinished(50)) {
            failure = "pulseaudio ended at once: " + serverLog();
            return false;
        }
    }
    failure = "pulseaudio gave no settled null sink within 10 s: " + serverLog();
    // The server may still be running after the timeout, so it is stopped before failing.
    stop();
    return false;
}

// A fresh null sink starts about two seconds ahead of the clock; sound played before it has caught up
// would only start that much later.
bool NullSinkServer::sinkIsSettled() {
    const std::optional<QString> sinks = pactl({"list", "sinks"});
    if (!sinks)
        return false;
    const QRegularExpressionMatch latency =
        QRegularExpression("Name: " + sinkName + "\\n[\\s\\S]*?Latency: (\\d+) usec").match(*sinks);
    return latency.hasMatch() && latency.captured(1).toLongLong() < 100000;
}

std::optional<QString> NullSinkServer::pactl(const QStringList& arguments) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The C locale keeps pactl's labels, such as "Name:" and "Latency:", in the form the patterns
    // match.
    environment.insert("LC_ALL", "C");
    process.setProcessEnvironment(environment);
    process.start("pactl", QStringList{"--server=" + address()} + arguments);
    // A timeout, crash or non-zero exit all give nullopt.
    if (!process.waitForFinished(5000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        return std::nullopt;
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

bool NullSinkServer::startAsTheMicrophone() {
    if (!start() || !addMicrophone())
        return false;
    // Set only after both steps succeed, so this process's own audio clients then use the private
    // server.
    qputenv("PULSE_SERVER", address().toUtf8());
    return true;
}

void NullSinkServer::playIntoMicrophone(QProcess& player, const QString& path) const {
    player.start("paplay", {"--server=" + address(), "--device=" + sinkName, path});
}

bool NullSinkServer::addMicrophone() {
    // On the first call, pacat streams zeros into the sink in place of the silence source and
    // loopback, which are unloaded here. The unload results are not checked.
    if (zeros.state() == QProcess::NotRunning) {
        zeros.start("pacat", {"--server=" + address(), "--raw", "--device=" + sinkName, "--format=s16le",
                              "--rate=44100", "--channels=2", "/dev/zero"});
        const std::optional<QString> modules = pactl({"list", "short", "modules"});
        if (!zeros.waitForStarted(5000) || !modules)
            return false;
        // Each short line starts with the module index, before the first tab.
        for (const QString& line : modules->split(u'\n')) {
            if (line.contains("module-loopback") || line.contains("module-null-source"))
                pactl({"unload-module", line.section(u'\t', 0, 0)});
        }
    }
    const std::optional<QString> module =
        pactl({"load-module", "module-remap-source", "source_name=mic", "master=" + monitorSource()});
    if (!module)
        return false;
    microphoneModule = *module;
    return pactl({"set-default-source", "mic"}).has_value();
}

bool NullSinkServer::removeMicrophone() {
    // False when no microphone was added or the unload fails. The index is kept after the call.
    return !microphoneModule.isEmpty() && pactl({"unload-module", microphoneModule}).has_value();
}

QString NullSinkServer::serverLog() const {
    QFile log(runtime.filePath("server.log"));
    return log.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(log.readAll()).trimmed() : QString();
}

void NullSinkServer::stop() {
    // The zero feed goes first. The server gets terminate, then kill if it has not ended within 5
    // s.
    if (zeros.state() != QProcess::NotRunning) {
        zeros.kill();
        zeros.waitForFinished(5000);
    }
    if (server.state() == QProcess::NotRunning)
        return;
    server.terminate();
    if (!server.waitForFinished(5000)) {
        server.kill();
        server.waitForFinished(5000);
    }
}
