#include "screen_saver_inhibitor.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>

namespace {
const QString service = QStringLiteral("org.freedesktop.ScreenSaver");

QDBusMessage screenSaverCall(const QString& method, const QVariantList& arguments) {
    QDBusMessage call = QDBusMessage::createMethodCall(
        service, QStringLiteral("/org/freedesktop/ScreenSaver"), service, method);
    call.setArguments(arguments);
    return QDBusConnection::sessionBus().call(call, QDBus::Block, 2000);
}

bool serviceAvailable() {
    // Without a session bus address the library would try to launch a bus of its own, which costs start-up
    // time and finds no screen saver anyway.
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        return false;
    const QDBusConnection bus = QDBusConnection::sessionBus();
    return bus.isConnected() && bus.interface() && bus.interface()->isServiceRegistered(service).value();
}
} // namespace

ScreenSaverInhibitor::ScreenSaverInhibitor() {
    if (!serviceAvailable())
        return;
    const QDBusReply<quint32> reply = screenSaverCall(
        QStringLiteral("Inhibit"), {QStringLiteral("Lexorin"), QStringLiteral("英语练习进行中")});
    if (reply.isValid())
        cookie = reply.value();
}

ScreenSaverInhibitor::~ScreenSaverInhibitor() {
    if (cookie != 0)
        screenSaverCall(QStringLiteral("UnInhibit"), {cookie});
}
