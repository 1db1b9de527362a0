#pragma once

#include <memory>

class QThread;

// Connects to the D-Bus session bus in a thread of its own. Qt's accessibility bridge connects on the main
// thread when the first widget is labelled or shown, which costs 5–6 ms where no bus runs (the D-Bus library
// tries to launch one first); made beforehand from another thread, the connection is ready by then, or on its
// way. Made once the application object exists.
class SessionBusWarmUp {
public:
    SessionBusWarmUp();
    // Waits for the connection attempt to end.
    ~SessionBusWarmUp();

private:
    std::unique_ptr<QThread> thread;
};
