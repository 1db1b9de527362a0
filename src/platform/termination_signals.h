#pragma once

#include <QObject>

class QSocketNotifier;

// SIGTERM (logout, shutdown, kill), SIGHUP (the terminal gone) and SIGINT (Ctrl+C) arrive as a Qt signal on
// the thread that made this object, so that the program can end as its own exit does instead of dying with
// its lesson file under the active name. The handler only writes one byte into a socket pair, which is safe
// in a signal handler; the notifier reads it in the event loop. One object at a time; the signals' former
// handling comes back when it goes.
class TerminationSignals : public QObject {
    Q_OBJECT
public:
    explicit TerminationSignals(QObject* parent = nullptr);
    ~TerminationSignals() override;
    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

Q_SIGNALS:
    void terminationRequested(int signalNumber);

private:
    void readSignal();

    QSocketNotifier* notifier = nullptr;
};
