/*
 * Runs the update check's download in a helper process. The constructor hands the spawn to a
 * starter thread. listen joins that thread and watches the helper's output pipe from the event
 * loop. readOutput gathers bytes until end of file, and endedHelper then reaps the helper and
 * turns a zero exit status into the body. The destructor terminates and reaps a helper that is
 * still running.
 */
#include "version_check_process.h"

#include "network/version_download.h"
#include "platform/program_module.h"

#include <QSocketNotifier>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

VersionCheckProcess::VersionCheckProcess(const QUrl& versionFile, int timeoutMs)
    : VersionCheckProcess(programModulePath(QString::fromLatin1(versionCheckProgram)), versionFile,
                          timeoutMs) {}

VersionCheckProcess::VersionCheckProcess(const QString& helperProgram, const QUrl& versionFile, int timeoutMs)
    : starter(
          [this, helperProgram, versionFile, timeoutMs] { start(helperProgram, versionFile, timeoutMs); }) {}

void VersionCheckProcess::start(const QString& helperProgram, const QUrl& versionFile, int timeoutMs) {
    int ends[2];
    // With O_CLOEXEC, neither pipe end leaks into the helper; only the dup2 copy on its standard
    // output survives the exec. An empty path or a failed pipe leaves helper at -1, so listen
    // answers nothing.
    if (helperProgram.isEmpty() || ::pipe2(ends, O_CLOEXEC) != 0)
        return;
    const QByteArray program = helperProgram.toLocal8Bit();
    const QByteArray url = versionFile.toEncoded();
    const QByteArray timeout = QByteArray::number(timeoutMs);
    char* const arguments[] = {const_cast<char*>(program.constData()), const_cast<char*>(url.constData()),
                               const_cast<char*>(timeout.constData()), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
    if (posix_spawn(&helper, program.constData(), &actions, nullptr, arguments, environ) != 0) {
        qWarning("Lexorin: cannot start %s", program.constData());
        helper = -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    ::close(ends[1]);
    // The parent's write end was closed just above, so the read end reaches end of file once the
    // helper exits. After a failed spawn, the read end is closed too.
    if (helper <= 0) {
        ::close(ends[0]);
        return;
    }
    output = ends[0];
    // Where both want the processor, the program comes first; the answer may come whenever it comes.
    ::setpriority(PRIO_PROCESS, id_t(helper), 10);
}

void VersionCheckProcess::waitForStart() {
    if (starter.joinable())
        starter.join();
}

VersionCheckProcess::~VersionCheckProcess() {
    waitForStart();
    outputNotifier.reset();
    if (helper > 0) {
        ::kill(helper, SIGTERM);
        ::waitpid(helper, nullptr, 0);
    }
    if (output >= 0)
        ::close(output);
}

void VersionCheckProcess::listen() {
    waitForStart();
    // Without a helper the answer still comes. It is queued, so a receiver connected right after
    // listen returns still hears it.
    if (helper <= 0) {
        QMetaObject::invokeMethod(
            this, [this] { Q_EMIT answered(std::nullopt); }, Qt::QueuedConnection);
        return;
    }
    // Read as the bytes come, never waiting: the helper may hang on a network that swallows its request.
    ::fcntl(output, F_SETFL, ::fcntl(output, F_GETFL) | O_NONBLOCK);
    outputNotifier = std::make_unique<QSocketNotifier>(output, QSocketNotifier::Read);
    connect(outputNotifier.get(), &QSocketNotifier::activated, this, &VersionCheckProcess::readOutput);
}

void VersionCheckProcess::readOutput() {
    char buffer[4096];
    for (;;) {
        // Reading stops when the pipe is drained (EAGAIN: wait for the next notification) or at
        // zero bytes, which is end of file. An interrupted read is retried, and any other error
        // also ends the reading.
        const ssize_t count = ::read(output, buffer, sizeof buffer);
        if (count > 0)
            body.append(buffer, count);
        else if (count < 0 && errno == EINTR)
            continue;
        else if (count < 0 && errno == EAGAIN)
            return;
        else
            break;
    }
    // The helper has closed its output: it has ended, or is ending.
    outputNotifier->setEnabled(false);
    Q_EMIT answered(endedHelper());
}

std::optional<QString> VersionCheckProcess::endedHelper() {
    int status = 0;
    // The output has closed, so this wait is brief; it retries on EINTR.
    while (::waitpid(helper, &status, 0) < 0 && errno == EINTR) {
    }
    helper = -1;
    ::close(output);
    output = -1;
    // A helper killed by a signal or exiting non-zero (status 1 when there is no body) answers
    // nothing, even if some bytes arrived.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    return QString::fromUtf8(body);
}
