/*
 * Implements the dialogs with modal QMessageBox instances run by exec. Each shows plain text, so
 * text holding angle brackets appears as written.
 */
#include "message_box_dialogs.h"

#include "qt_dialog_translation.h"

#include <QMessageBox>
#include <QPushButton>

namespace {
void showMessage(QMessageBox::Icon icon, const QString& title, const QString& text) {
    // Installs the translation before the box is made, for its OK button.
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

bool MessageBoxDialogs::question(const QString& title, const QString& text) {
    QMessageBox box(QMessageBox::Question, title, text);
    box.setTextFormat(Qt::PlainText);
    QPushButton* yes = box.addButton(QStringLiteral("是"), QMessageBox::YesRole);
    box.setDefaultButton(box.addButton(QStringLiteral("否"), QMessageBox::NoRole));
    box.exec();
    // Any way of closing other than 是, the window's close button included, gives false.
    return box.clickedButton() == yes;
}
