/*
 * Starts connecting to the session bus on a worker thread as soon as the object is made, and joins
 * that thread when the object goes.
 */
#include "session_bus_warm_up.h"

#include <QDBusConnection>
#include <QThread>

SessionBusWarmUp::SessionBusWarmUp() : thread(QThread::create([] { QDBusConnection::sessionBus(); })) {
    thread->start();
}

SessionBusWarmUp::~SessionBusWarmUp() {
    thread->wait();
}
