#include "history/history_store.h"
#include "history/record_window.h"
#include "platform/message_box_dialogs.h"
#include "support/screen_driver.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

// The dialog of that type the program shows, once it is up; each test closes it from here.
template <typename Dialog> void whenShown(const std::function<void(Dialog*)>& look) {
    QTimer::singleShot(0, [look] {
        QTRY_VERIFY(QApplication::activeModalWidget());
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        look(dialog);
        dialog->reject();
    });
}

} // namespace

// Qt's own dialogs speak Chinese, from Qt's translations loaded at the first dialog.
class TestQtDialogTranslation : public QObject {
    Q_OBJECT

private Q_SLOTS:

    // Runs first: nothing is loaded before a dialog is shown.
    void notLoadedAtStart() { QCOMPARE(QCoreApplication::translate("QPlatformTheme", "OK"), QString("OK")); }

    void messageBoxButtonIsChinese() {
        QString button;
        whenShown<QMessageBox>([&](QMessageBox* box) { button = box->button(QMessageBox::Ok)->text(); });
        MessageBoxDialogs().warning("Lexorin", "提示");
        QCOMPARE(button, QString("确定"));
    }

    void standardButtonsAreChinese_data() {
        QTest::addColumn<int>("button");
        QTest::addColumn<QString>("text");
        QTest::newRow("OK") << int(QDialogButtonBox::Ok) << "确定";
        QTest::newRow("Cancel") << int(QDialogButtonBox::Cancel) << "取消";
        QTest::newRow("Save") << int(QDialogButtonBox::Save) << "保存";
    }
    void standardButtonsAreChinese() {
        QFETCH(int, button);
        QFETCH(QString, text);
        const QDialogButtonBox buttons{QDialogButtonBox::StandardButton(button)};
        QCOMPARE(buttons.button(QDialogButtonBox::StandardButton(button))->text(), text);
    }

    // The learning record's export asks for the file in Qt's file dialog, in Chinese; cancelled, it exports
    // nothing.
    void exportFileDialogIsChinese() {
        const QTemporaryDir dir;
        const QString history = dir.filePath("history.sqlite");
        PracticeRecord run;
        run.screen = PracticeKind::Dictation;
        run.started = QDateTime(QDate(2026, 5, 20), QTime(8, 0));
        run.ended = run.started.addSecs(600);
        run.wordMisses = {{"through", "He walked through the park."}};
        QVERIFY(appendToHistory(history, run));
        RecordWindow window(history, nullptr, QDate(2026, 5, 20));
        // The figures, and the button with them, come from a reading on a thread of its own.
        QVERIFY(
            QTest::qWaitFor([&] { return window.findChild<QAbstractButton*>("exportButton") != nullptr; }));
        QString title;
        QStringList buttonTexts;
        whenShown<QFileDialog>([&](QFileDialog* dialog) {
            title = dialog->windowTitle();
            auto* buttons = dialog->findChild<QDialogButtonBox*>();
            QVERIFY(buttons);
            for (const QAbstractButton* button : buttons->buttons())
                buttonTexts << button->text();
        });
        click(&window, "exportButton");
        QCOMPARE(title, QString("导出易错词"));
        buttonTexts.sort();
        QCOMPARE(buttonTexts, (QStringList{"保存(&S)", "取消"}));
        QCOMPARE(labelText(&window, "exportResult"), QString());
    }
};

QTEST_MAIN(TestQtDialogTranslation)
#include "test_qt_dialog_translation.moc"
