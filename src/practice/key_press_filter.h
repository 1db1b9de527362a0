#pragma once

#include <QObject>
#include <functional>

// Lets a box's typed characters through only when the handler says so; the handler sees each character
// ('\b' for Backspace, '\r' for Enter) before the box does. Other keys (Tab, Escape, the arrows) are left
// alone.
class KeyPressFilter : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<bool(QChar key)>;
    static void install(QWidget* box, Handler handler);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    KeyPressFilter(QObject* parent, Handler handler);
    Handler handler;
};
