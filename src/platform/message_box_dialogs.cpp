#include "message_box_dialogs.h"

#include "qt_dialog_translation.h"

#include <QMessageBox>

namespace {
void showMessage(QMessageBox::Icon icon, const QString& title, const QString& text) {
    useChineseQtDialogs();
    QMessageBox box(icon, title, text, QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}
} // namespace

void MessageBoxDialogs::warning(const QString& title, const QString& text) {
    showMessage(QMessageBox::Warning, title, text);
}

void MessageBoxDialogs::notice(const QString& title, const QString& text) {
    showMessage(QMessageBox::NoIcon, title, text);
}
